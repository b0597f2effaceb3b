#!/bin/sh
# Speaks the answer feedback of the embedded asset catalogue into
# package/sounds/feedback/ (Ogg Vorbis, mono, 22050 Hz), and synthesizes the
# reader's and the messages' tap sounds into package/sounds/taps/, named as
# the modules name them. Run once by hand and commit the files; the build does
# not need espeak-ng or sox.
# Usage: tools/clips/make-feedback-sounds.sh [package folder] [--taps]
# (--taps makes only the tap sounds, with sox alone)
set -eu
package=${1:-package}
only=${2:-}
out="$package/sounds/feedback"
taps="$package/sounds/taps"
mkdir -p "$out" "$taps"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

speak() {
    espeak-ng -v en-us -s 150 -p 55 -w "$tmp/$1.wav" "$2"
    sox "$tmp/$1.wav" -r 22050 -c 1 -C 2 "$out/$1.ogg" silence 1 0.02 0.5% reverse silence 1 0.05 0.5% reverse
}

# A soft wooden tap: a plucked note that dies away within a tenth of a second.
tap() {
    sox -n -r 22050 -c 1 -C 2 "$taps/$1.ogg" synth 0.09 pluck E5 fade q 0.002 0.09 0.07 vol 0.7
}

tap ebook4_organic_nav_23_snd
tap mail_organic_nav_23_snd
[ "$only" = "--taps" ] && exit 0

speak correct1 "Correct!"
speak correct2 "Great job!"
speak correct3 "Well done!"
speak correct4 "That's right!"
speak correct5 "Excellent!"
speak correct6 "Nice work!"
speak correct7 "You got it!"
speak correct8 "Perfect!"
speak correct9 "Way to go!"
speak correct10 "Super!"
speak correct11 "Fantastic!"
speak wrong11 "Not quite. Try again."
speak wrong12 "Almost. Give it another try."
speak wrong21 "That's not correct."
speak wrong22 "Sorry, that's not right."
speak wrong23 "Not this time."
speak wrong24 "That answer is not correct."
speak wrong25 "Oops, that's not it."
speak wrong26 "Let's look at the right answer."
speak wrong31 "Let's look at the solution together."

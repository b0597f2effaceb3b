#!/bin/sh
# Speaks the answer feedback of the embedded asset catalogue into
# package/sounds/feedback/ (Ogg Vorbis, mono, 22050 Hz), and synthesizes the
# reader's and the messages' tap sounds into package/sounds/taps/ and the
# Bonus Round's show into package/sounds/bonus/, named as the modules name
# them. Run once by hand and commit the files; the build does not need
# espeak-ng or sox.
# Usage: tools/clips/make-feedback-sounds.sh [package folder] [--taps|--bonus]
# (--taps makes only the tap sounds, --bonus only the Bonus Round's, with sox alone)
set -eu
package=${1:-package}
only=${2:-}
out="$package/sounds/feedback"
taps="$package/sounds/taps"
bonus="$package/sounds/bonus"
mkdir -p "$out" "$taps" "$bonus"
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

# The Bonus Round's show: plain tones and jingles, each exactly as long as the
# show times it (BonusSound::usualLength), so the show runs the same with or
# without the files. Pitches are semitones from A4 (sox's %n).

# tune NAME SECONDS VOICE NOTE... : NOTE is semitone:seconds, or rest:seconds.
tune() {
    name=$1 len=$2 voice=$3
    shift 3
    i=0 parts=""
    for note in "$@"; do
        pitch=${note%:*} dur=${note#*:} part="$tmp/$name-$i.wav"
        if [ "$pitch" = rest ]; then
            sox -n -r 22050 -c 1 "$part" trim 0 "$dur"
        else
            sox -n -r 22050 -c 1 "$part" synth "$dur" "$voice" "%$pitch" fade q 0.005 "$dur" 0.04 vol 0.45
        fi
        parts="$parts $part"
        i=$((i + 1))
    done
    # shellcheck disable=SC2086
    sox $parts "$tmp/$name.wav"
    fit "$tmp/$name.wav" "$name" "$len"
}

# fit WAV NAME SECONDS : the sound made exactly that long, silence after it.
fit() {
    sox -n -r 22050 -c 1 "$tmp/silence.wav" trim 0 "$3"
    sox "$1" "$tmp/silence.wav" -C 2 "$bonus/$2.ogg" trim 0 "$3"
}

# noise NAME SECONDS COLOUR EFFECT... : a crowd-like wash of filtered noise.
noise() {
    name=$1 len=$2 colour=$3
    shift 3
    sox -n -r 22050 -c 1 -C 0 "$bonus/$name.ogg" synth "$len" "$colour" "$@" trim 0 "$len"
}

make_bonus() {
    # The announcers: a rising call to the show.
    tune announcer1 3 sine 3:0.3 7:0.3 10:0.3 15:1.2
    tune announcer2 3 sine -2:0.3 3:0.3 7:0.3 10:1.2
    # The host's ten introductions: the same call, each on its own root.
    n=1
    for root in -9 -7 -5 -4 -2 0 2 3 5 7; do
        tune "intro$n" 4 triangle "$root:0.4" "$((root + 4)):0.4" "$((root + 7)):0.4" "$((root + 12)):0.4" \
            rest:0.2 "$((root + 7)):0.3" "$((root + 12)):1.0"
        n=$((n + 1))
    done
    # Three, two, one, and the show: beeps a second apart, then a high tone.
    tune _321showtime 4 sine 3:0.25 rest:0.75 3:0.25 rest:0.75 3:0.25 rest:0.75 15:0.9
    # 27 cheers for a right answer: a quick rising triad, a root and a voice each.
    n=1
    for voice in sine square triangle; do
        for step in 0 1 2 3 4 5 6 7 8; do
            root=$((step - 3))
            tune "bonus_correct$n" 1.2 "$voice" "$root:0.12" "$((root + 4)):0.12" "$((root + 7)):0.12" \
                "$((root + 12)):0.5"
            n=$((n + 1))
        done
    done
    # The short wrong-answer blurp.
    sox -n -r 22050 -c 1 "$tmp/blurp03.wav" synth 0.35 square 220-90 fade q 0.01 0.35 0.1 vol 0.3
    fit "$tmp/blurp03.wav" blurp03 0.5
    # The host waiting: two soft low notes, four ways.
    n=1
    for low in -14 -12 -10 -9; do
        tune "bonus_idle$n" 1.5 sine "$low:0.35" rest:0.15 "$((low - 3)):0.6"
        n=$((n + 1))
    done
    sox -n -r 22050 -c 1 "$tmp/timesup.wav" synth 1.2 square 440-180 fade q 0.01 1.2 0.2 vol 0.3
    fit "$tmp/timesup.wav" timesup 1.5
    tune scorePrompt 1.5 triangle 0:0.2 rest:0.05 0:0.2 rest:0.05 5:0.7
    # The rating: a chime for each point earned, then a compliment on its own root.
    for points in 1 2 3 4; do
        set --
        k=0
        while [ "$k" -lt "$points" ]; do
            set -- "$@" "$((12 + 2 * k)):0.2" rest:0.1
            k=$((k + 1))
        done
        tune "earn$points" 1.5 sine "$@"
        root=$((points * 2 - 2))
        tune "compliment$points" 1.5 triangle "$root:0.15" "$((root + 4)):0.15" "$((root + 7)):0.15" \
            "$((root + 12)):0.7"
    done
    # The closing's cues: a falling arpeggio, three roots.
    n=1
    for root in 7 5 3; do
        tune "ccue$n" 1.5 triangle "$((root + 12)):0.2" "$((root + 7)):0.2" "$((root + 4)):0.2" "$root:0.6"
        n=$((n + 1))
    done
    # The last ten seconds: a tick each second, rising, so an offset into it
    # lands on the second it stands for.
    set --
    for step in 0 1 2 3 4 5 6 7 8 9; do
        set -- "$@" "$step:0.15" rest:0.85
    done
    tune bonusCountDown 10 square "$@"
    # The music: a bright jingle at the start (played twice through) and a
    # calm loop under the questions.
    tune startMusic 3 square 3:0.2 7:0.2 10:0.2 15:0.4 10:0.2 15:0.6 rest:0.2 3:0.2 15:0.6
    tune backgroundMusic 4 triangle -9:0.5 -5:0.5 -2:0.5 -5:0.5 -7:0.5 -4:0.5 0:0.5 -4:0.5
    tune carnwin4 2 square 3:0.1 7:0.1 10:0.1 15:0.1 19:0.1 22:0.1 27:0.8
    tune tadamusic 2 triangle 3:0.15 rest:0.05 10:1.3
    # The crowd.
    noise superlongcrowdquiet2 15 brownnoise lowpass 700 tremolo 0.4 30 vol 0.15 fade q 1 15 1
    noise superlongcrowdquiet3 15 brownnoise lowpass 900 tremolo 0.6 30 vol 0.18 fade q 1 15 1
    noise crowdlowbuild 15 brownnoise lowpass 800 vol 0.2 fade q 10 15 1
    noise soldieryellshort 2 pinknoise bandpass 900 400 vol 0.35 fade q 0.1 2 0.8
    sox -n -r 22050 -c 1 "$tmp/clap.wav" synth 0.06 whitenoise vol 0.4 highpass 1200 fade q 0.002 0.06 0.05
    sox -n -r 22050 -c 1 "$tmp/beat.wav" trim 0 0.44
    sox "$tmp/clap.wav" "$tmp/beat.wav" "$tmp/clap.wav" "$tmp/beat.wav" "$tmp/clap.wav" "$tmp/beat.wav" \
        "$tmp/clap.wav" "$tmp/clapstomp.wav"
    fit "$tmp/clapstomp.wav" clapstomp 2
}

tap ebook4_organic_nav_23_snd
tap mail_organic_nav_23_snd
[ "$only" = "--taps" ] && exit 0
make_bonus
[ "$only" = "--bonus" ] && exit 0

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

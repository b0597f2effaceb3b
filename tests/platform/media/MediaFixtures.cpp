/*
 * Builds the media that tests decode: WAV, FLAC and GIF as bytes in memory, MP4 or MOV as files on
 * disk, with a few helpers for files and folders. WAV and FLAC are put together byte by byte,
 * which lets a header leave its length open or claim a chosen one; giflib and the FFmpeg libraries
 * encode the rest. put16 and put32 write the low byte first as RIFF wants it, putBig the high byte
 * first as FLAC does. makeGif throws when encoding fails, while writeMp4 returns false and can
 * give a reason.
 */
#include "MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}
#include <gif_lib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qv::mediatest {

namespace fs = std::filesystem;

fs::path makeTempDir(const std::string& prefix)
{
    // mkdtemp replaces the six X in place, so the path has to be in a writable string, which
    // afterwards names the new folder. Removing the folder is left to the caller.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the file; one that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

namespace {

void put16(std::string& s, uint16_t v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
// Low half first, and low byte first within it: 0x12345678 becomes 78 56 34 12.
void put32(std::string& s, uint32_t v)
{
    put16(s, uint16_t(v & 0xFFFF));
    put16(s, uint16_t(v >> 16));
}

} // namespace

// Makes a 44-byte header and 16-bit samples of a 440 Hz tone, the same in all channels. One second
// at 44100 Hz in stereo is 44100 frames, or 176400 data bytes. With statesLength false both size
// fields hold 0xFFFFFFFF in place of a length.
std::string makeWav(int milliseconds, int frequency, int channels, bool statesLength)
{
    // The product is taken in 64 bits: 60000 ms at 44100 Hz is already more than an int can hold.
    uint32_t frames = uint32_t(int64_t(milliseconds) * frequency / 1000);
    uint32_t dataBytes = frames * channels * 2;
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    put32(s, statesLength ? 36 + dataBytes : 0xFFFFFFFF);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1); // PCM
    put16(s, uint16_t(channels));
    put32(s, uint32_t(frequency));
    put32(s, uint32_t(frequency * channels * 2));
    put16(s, uint16_t(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, statesLength ? dataBytes : 0xFFFFFFFF);
    for (uint32_t i = 0; i < frames; ++i) {
        auto v = int16_t(std::lround(12000 * std::sin(2 * M_PI * 440.0 * i / frequency)));
        for (int c = 0; c < channels; ++c)
            put16(s, uint16_t(v));
    }
    return s;
}

// Puts the claimed size into both length fields, however many samples follow. The offsets rely on
// makeWav's fixed header: bytes 8 to 39 are copied, the size at 40 is replaced and the samples
// start at 44.
std::string makeWavClaiming(uint32_t dataBytes, int milliseconds)
{
    const std::string wav = makeWav(milliseconds, 44100, 2);
    std::string s = "RIFF";
    put32(s, 36 + dataBytes);
    s += wav.substr(8, 32); // "WAVE", the format chunk and "data"
    put32(s, dataBytes);
    return s + wav.substr(44);
}

namespace {

// FLAC's checksum for frame headers: polynomial 0x07, high bit first, starting from 0. A single
// byte 0x01 is shifted up to 0x80, and the eighth step turns that into 0x07.
uint8_t crc8(const std::string& bytes)
{
    uint8_t c = 0;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int i = 0; i < 8; ++i)
            c = uint8_t(c & 0x80 ? (c << 1) ^ 0x07 : c << 1);
    }
    return c;
}

// The same scheme with 16 bits and polynomial 0x8005, for a whole frame. The byte enters at the
// top, so 0x01 gives 0x8005.
uint16_t crc16(const std::string& bytes)
{
    uint16_t c = 0;
    for (unsigned char b : bytes) {
        c ^= uint16_t(b << 8);
        for (int i = 0; i < 8; ++i)
            c = uint16_t(c & 0x8000 ? (c << 1) ^ 0x8005 : c << 1);
    }
    return c;
}

// Writes the lowest `bytes` bytes of v and drops what lies above them: 34 in two bytes is 00 22.
void putBig(std::string& s, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

} // namespace

// Makes a FLAC stream of 8-bit silence in blocks of 65535 samples. The length is rounded up to
// whole blocks: 10 seconds at 44100 Hz need 7 blocks, or 458745 samples, not 441000.
std::string makeSilentFlac(int seconds, bool statesLength, int rate, int channels)
{
    const uint32_t block = 65535;
    // The format's codes for these rates; 4 is 8000 Hz, so a rate should be one of the four named
    // here or 8000.
    const char rateCode = rate == 44100 ? 9 : rate == 48000 ? 10 : rate == 96000 ? 11 : rate == 192000 ? 3 : 4;
    const uint32_t frames = uint32_t((uint64_t(seconds) * rate + block - 1) / block);
    std::string s = "fLaC";
    putBig(s, 0x80000022, 4); // the last metadata block: STREAMINFO, 34 bytes
    putBig(s, block, 2);
    putBig(s, block, 2);
    putBig(s, 0, 6); // frame sizes unknown
    // A total of 0 means an unknown length in FLAC. Otherwise it counts the whole blocks really
    // written.
    const uint64_t total = statesLength ? uint64_t(frames) * block : 0;
    // From the top: 20 bits of rate, 3 of channels less one, 5 of sample size less one (7 for 8
    // bits) and 36 of total samples.
    putBig(s, uint64_t(rate) << 44 | uint64_t(channels - 1) << 41 | uint64_t(7) << 36 | total, 8); // 8 bits
    s.append(16, '\0');                                             // no MD5
    for (uint32_t n = 0; n < frames; ++n) {
        // Fixed blocks, size in 16 bits after the number, the rate, independent channels, 8 bits.
        std::string frame = {char(0xFF), char(0xF8), char(0x70 | rateCode), char((channels - 1) << 4 | 0x02)};
        // The frame number is coded like a UTF-8 character: one byte below 0x80, two below 0x800,
        // then three, which hold up to 0xFFFF. Frame 200 becomes C3 88.
        if (n < 0x80) {
            frame.push_back(char(n));
        } else if (n < 0x800) {
            frame.push_back(char(0xC0 | (n >> 6)));
            frame.push_back(char(0x80 | (n & 0x3F)));
        } else {
            frame.push_back(char(0xE0 | (n >> 12)));
            frame.push_back(char(0x80 | ((n >> 6) & 0x3F)));
            frame.push_back(char(0x80 | (n & 0x3F)));
        }
        putBig(frame, block - 1, 2);
        // Covers the header bytes so far, so it has to come after the number and the block size.
        frame.push_back(char(crc8(frame)));
        // Two zero bytes per channel: the subframe's header, whose type 0 is "constant", and the
        // one 8-bit sample that stands for the whole block.
        frame.append(2 * size_t(channels), '\0'); // a constant subframe of 0 each
        // Taken over the finished frame, the header's own checksum included, before its two bytes
        // are added.
        putBig(frame, crc16(frame), 2);
        s += frame;
    }
    return s;
}

namespace {

// The write callback for giflib. UserData is the string given to EGifOpen, and returning the full
// length reports success.
int writeToString(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(length));
    return length;
}

} // namespace

// Encodes frames that share one table: 0 black, 1 red, 2 green, 3 blue. A frame's indices must
// hold width times height entries, row by row from the top, even if it is interlaced. Without a
// loopCount no looping extension is written.
std::string makeGif(int width, int height, const std::vector<GifFrameDesc>& frames, std::optional<int> loopCount)
{
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToString, &error);
    if (!gif)
        throw std::runtime_error("EGifOpen failed");
    EGifSetGifVersion(gif, true);
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // giflib keeps its own copy of the table, so ours can be freed at once.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (ok && loopCount) {
        // A sub-block number of 1, then the count with its low byte first: 3 repeats are 1, 3, 0.
        unsigned char loop[3] = {1, uint8_t(*loopCount & 0xFF), uint8_t(*loopCount >> 8)};
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
             EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    }
    for (const auto& f : frames) {
        if (!ok)
            break;
        GraphicsControlBlock gcb{f.disposal, false, f.delayCs, f.transparent};
        GifByteType ext[4];
        size_t n = EGifGCBToExtension(&gcb, ext);
        // A control extension applies to the image after it, so it goes directly before the
        // descriptor.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext) == GIF_OK &&
             EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr) == GIF_OK;
        if (!ok)
            break;
        // Lines go in stored order: an interlaced image stores its rows by pass.
        std::vector<int> rows;
        const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        if (f.interlaced)
            for (int p = 0; p < 4; ++p)
                for (int y = start[p]; y < f.height; y += step[p])
                    rows.push_back(y);
        else
            for (int y = 0; y < f.height; ++y)
                rows.push_back(y);
        for (int y : rows) {
            // The rows are fetched by their place in the picture, while the file receives them in
            // the order of `rows`. EGifPutLine wants a writable line, hence the copy.
            std::vector<GifPixelType> line(f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
            if (EGifPutLine(gif, line.data(), f.width) != GIF_OK) {
                ok = false;
                break;
            }
        }
    }
    // The close comes first in the condition, so that it also runs after an earlier failure.
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        throw std::runtime_error("GIF encoding failed");
    return out;
}

namespace {

// Owns the codec context only; the stream belongs to the format context.
struct Encoder {
    AVCodecContext* ctx = nullptr;
    AVStream* stream = nullptr;
    ~Encoder() { avcodec_free_context(&ctx); }
};

// Moves the packets that are ready from the encoder to the muxer. EAGAIN (more input wanted) and
// EOF (fully flushed) are the normal ends. Writing takes over the packet's data, so one packet
// serves all rounds.
bool drain(AVFormatContext* oc, Encoder& enc, AVPacket* pkt)
{
    int r;
    while ((r = avcodec_receive_packet(enc.ctx, pkt)) == 0) {
        // The muxer may choose another time base when the header is written, so timestamps are
        // converted from the encoder's.
        av_packet_rescale_ts(pkt, enc.ctx->time_base, enc.stream->time_base);
        pkt->stream_index = enc.stream->index;
        if (av_interleaved_write_frame(oc, pkt) < 0)
            return false;
    }
    return r == AVERROR(EAGAIN) || r == AVERROR_EOF;
}

} // namespace

void quietFfmpeg() { av_log_set_level(AV_LOG_QUIET); }

// Writes a silent or 440 Hz film whose picture is dark in its first half and bright in its second,
// so brightness tells where a frame belongs. The objects that own FFmpeg data release it on every
// return.
bool writeMp4(const fs::path& path, const Mp4Desc& desc, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    const AVCodec* vcodec = avcodec_find_encoder(desc.mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
    const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!vcodec || (desc.audio && !acodec))
        return fail("video or aac encoder missing");
    const AVPixelFormat pixels = desc.mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    AVFormatContext* oc = nullptr;
    if (avformat_alloc_output_context2(&oc, nullptr, desc.mjpeg ? "mov" : "mp4", path.c_str()) < 0 || !oc)
        return fail("no mp4 muxer");
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> output(oc, [](AVFormatContext* c) {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    });

    Encoder video;
    video.stream = avformat_new_stream(oc, nullptr);
    video.ctx = avcodec_alloc_context3(vcodec);
    video.ctx->width = desc.width;
    video.ctx->height = desc.height;
    video.ctx->time_base = {1, desc.fps};
    video.ctx->framerate = {desc.fps, 1};
    video.ctx->pix_fmt = pixels;
    video.ctx->gop_size = 5;
    video.ctx->bit_rate = 400000;
    // Such containers keep the codec's headers apart from the packets; the encoder must know this
    // before it is opened.
    if (oc->oformat->flags & AVFMT_GLOBALHEADER)
        video.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(video.ctx, vcodec, nullptr) < 0 ||
        avcodec_parameters_from_context(video.stream->codecpar, video.ctx) < 0)
        return fail("cannot open the video encoder");
    video.stream->time_base = video.ctx->time_base;

    Encoder audio;
    if (desc.audio) {
        audio.stream = avformat_new_stream(oc, nullptr);
        audio.ctx = avcodec_alloc_context3(acodec);
        audio.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio.ctx->sample_rate = 44100;
        av_channel_layout_default(&audio.ctx->ch_layout, 1);
        audio.ctx->bit_rate = 64000;
        audio.ctx->time_base = {1, 44100};
        if (oc->oformat->flags & AVFMT_GLOBALHEADER)
            audio.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(audio.ctx, acodec, nullptr) < 0 ||
            avcodec_parameters_from_context(audio.stream->codecpar, audio.ctx) < 0)
            return fail("cannot open the aac encoder");
        audio.stream->time_base = audio.ctx->time_base;
    }

    if (avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(oc, nullptr) < 0)
        return fail("cannot write the mp4 header");

    std::unique_ptr<AVPacket, void (*)(AVPacket*)> pkt(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });

    int videoFrames = int(std::lround(desc.seconds * desc.fps));
    int audioSamples = int(std::lround(desc.seconds * 44100));
    int audioDone = 0;
    for (int i = 0; i < videoFrames; ++i) {
        frame->format = pixels;
        frame->width = desc.width;
        frame->height = desc.height;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return fail("no frame buffer");
        // With 50 frames, 0 to 24 are dark and 25 to 49 bright.
        uint8_t luma = i < videoFrames / 2 ? 16 : 235;
        for (int y = 0; y < desc.height; ++y)
            std::memset(frame->data[0] + y * frame->linesize[0], luma, desc.width);
        // The two colour planes have half the size both ways, and 128 is neutral, which leaves
        // grey.
        for (int p = 1; p < 3; ++p)
            for (int y = 0; y < desc.height / 2; ++y)
                std::memset(frame->data[p] + y * frame->linesize[p], 128, desc.width / 2);
        frame->pts = i;
        if (avcodec_send_frame(video.ctx, frame.get()) < 0 || !drain(oc, video, pkt.get()))
            return fail("video encoding failed");
        // The same frame object carries audio next and must give up its buffers before it gets new
        // ones.
        av_frame_unref(frame.get());

        // Audio up to the same time, in the encoder's frame size.
        int audioUntil = int(int64_t(i + 1) * 44100 / desc.fps);
        // Audio keeps up with the picture: at 25 fps the first frame asks for 1764 samples, so
        // blocks of 1024 go out until 2048 are done.
        while (desc.audio && audioDone < std::min(audioUntil, audioSamples)) {
            int n = std::min(audio.ctx->frame_size, audioSamples - audioDone);
            frame->format = AV_SAMPLE_FMT_FLTP;
            frame->nb_samples = n;
            frame->sample_rate = 44100;
            av_channel_layout_copy(&frame->ch_layout, &audio.ctx->ch_layout);
            if (av_frame_get_buffer(frame.get(), 0) < 0)
                return fail("no audio buffer");
            auto* samples = reinterpret_cast<float*>(frame->data[0]);
            // Counting from audioDone carries the wave on across blocks without a jump.
            for (int s = 0; s < n; ++s)
                samples[s] = 0.3f * float(std::sin(2 * M_PI * 440.0 * (audioDone + s) / 44100));
            frame->pts = audioDone;
            audioDone += n;
            if (avcodec_send_frame(audio.ctx, frame.get()) < 0 || !drain(oc, audio, pkt.get()))
                return fail("audio encoding failed");
            av_frame_unref(frame.get());
        }
    }
    // A null frame makes the encoder give out what it still holds, which has to be written before
    // the trailer.
    avcodec_send_frame(video.ctx, nullptr);
    drain(oc, video, pkt.get());
    if (desc.audio) {
        avcodec_send_frame(audio.ctx, nullptr);
        drain(oc, audio, pkt.get());
    }
    if (av_write_trailer(oc) < 0)
        return fail("cannot write the mp4 trailer");
    return true;
}

// Looks through the process's memory map on Linux for a file of this exact name. The slash in
// front keeps "a.so" from matching "/lib/ba.so"; without such a map the answer is false.
bool mappedHere(const std::string& fileName)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("/" + fileName))
            return true;
    return false;
}

} // namespace qv::mediatest

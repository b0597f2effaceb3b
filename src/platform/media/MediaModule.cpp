/*
 * Loads the media module on demand and shares that one load among its users. acquire() returns the
 * live MediaModule or opens the library and hands it g_host, the table of functions it may call
 * back. The library is closed when the last shared_ptr goes, so whoever runs its code must hold
 * one. g_mutex guards the weak pointer, the load count and the closing.
 */
#include "platform/media/MediaModule.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>

#include "platform/core/RunLoop.h"
#include "platform/display/PixelBuffer.h"

namespace qv::platform {

namespace {

std::mutex g_mutex;
// Weak, so this record alone doesn't keep the module loaded.
std::weak_ptr<MediaModule> g_current; // under g_mutex
int g_loads = 0;                      // under g_mutex

// The lock is released before the caller can drop the result. That matters because the drop may be
// the last one, and the destructor takes the same mutex.
std::shared_ptr<MediaModule> current()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_current.lock();
}

// A task the module posted, with the module held until the task is gone:
// its code is the module's. The members go in reverse order, the task first.
struct HeldTask {
    std::shared_ptr<MediaModule> module;
    std::function<void()> fn;
};

bool post(LoopPoster& poster, std::function<void()> fn)
{
    // Copies of the posted closure share one task, so the module is held until the last copy is
    // gone.
    auto task = std::make_shared<HeldTask>(HeldTask{current(), std::move(fn)});
    return poster.post([task] { task->fn(); });
}

std::shared_ptr<PixelBuffer> createPixels(int width, int height, bool transparent, uint32_t fillColor)
{
    return PixelBuffer::create(width, height, transparent, fillColor);
}

uint8_t* pixelData(PixelBuffer& pixels) { return pixels.data(); }
int pixelStride(const PixelBuffer& pixels) { return pixels.stride(); }
void pixelsChanged(PixelBuffer& pixels) { pixels.markChanged(); }

const MediaHost g_host{post, createPixels, pixelData, pixelStride, pixelsChanged};

} // namespace

// Looks beside the running program, whatever the working directory. If the link can't be read,
// QV_MEDIA_MODULE is used with nothing in front.
std::filesystem::path MediaModule::path()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path() : program.parent_path()) / QV_MEDIA_MODULE;
}

std::shared_ptr<MediaModule> MediaModule::acquire(std::string* error)
{
    // Held through the whole load, so two threads asking at once get the same module.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (auto module = g_current.lock())
        return module;
    auto fail = [&](std::string why) -> std::shared_ptr<MediaModule> {
        if (error)
            *error = "the media decoders cannot be loaded: " + why;
        return nullptr;
    };
    const auto file = path();
    // Local: the module's FFmpeg symbols stay its own.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | (staysMapped() ? RTLD_NODELETE : 0));
    if (!handle) {
        // Read at once, since dlerror() reports only the latest failure and clears it.
        const char* why = dlerror();
        return fail(why ? why : file.string());
    }
    auto entry = reinterpret_cast<MediaModuleEntry>(dlsym(handle, MEDIA_MODULE_ENTRY));
    const MediaCodecs* codecs = entry ? entry(&g_host) : nullptr;
    if (!codecs) {
        dlclose(handle);
        return fail(file.string() + " is not the media module");
    }
    std::shared_ptr<MediaModule> module(new MediaModule(handle, codecs));
    g_current = module;
    ++g_loads;
    return module;
}

// g_current has already expired here, so acquire() may have opened the file again before this gets
// the lock. dlopen() counts its opens, so this close gives back only this object's share.
MediaModule::~MediaModule()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    dlclose(_handle);
}

bool MediaModule::loaded() { return current() != nullptr; }

bool MediaModule::staysMapped()
{
#ifdef QV_MEDIA_MODULE_STAYS
    // The library then stays in memory after dlclose(), though the MediaModule object still goes
    // and a later acquire() counts as another load.
    return true;
#else
    return false;
#endif
}

int MediaModule::loads()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_loads;
}

SoundDecoder::Result MediaModule::decodeSound(std::string_view bytes, const SoundSystem::PcmFormat& format,
                                              double maxMs)
{
    SoundDecoder::Result result;
    // A failed load puts its reason straight into the result that is returned.
    auto module = acquire(&result.error);
    if (!module)
        return result;
    // The local module keeps the decoder's code mapped until the call has returned.
    return module->codecs().decodeSound(bytes, format, maxMs);
}

} // namespace qv::platform

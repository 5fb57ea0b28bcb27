// The renderer's textures: decoded images, blank textures, locks, uploads and release.
#include "core/KC_RENDER.h"

#include "platform/pf_file.h"
#include "platform/pf_image.h"
#include "platform/pf_window.h"

#include <cstring>
#include <string>
#include <thread>
#include <utility>

// Creates, fills and releases textures, each a device texture with a record registered in a map
// keyed by it. textureLock guards that map, because records may be added or released off the
// render thread. Image loads end in the shared default texture when they fail, and fReleaseTexture
// refuses to free that one. Pixels are written between a lock and an unlock of the device texture.
KS_TEXTURE* KC_RENDER::fAddTexture(pf::RenderTexture* texture, int width, int height) {
    auto* record = new KS_TEXTURE;
    record->texture = texture;
    record->size = KS_POINT2(width, height);
    std::lock_guard<std::mutex> guard(textureLock);
    textures[texture] = record;
    return record;
}

// A failed decode and a refused texture end alike in the default texture, so callers cannot take
// the result as theirs alone. It is null if there is no default.
KS_TEXTURE* KC_RENDER::fTextureFromImage(const void* bytes, size_t count) {
    pf::Image image;
    pf::RenderTexture* texture = nullptr;
    if (device && pf::decodeImage(bytes, count, image))
        texture = device->adoptTexture(image.width, image.height, pf::TextureFormat::a8b8g8r8,
                                       std::move(image.rgba));
    if (!texture) {
        // Without a device every load fails: the box is shown once, not for each texture.
        if (!defaultTexture && !reportedNoDefault.exchange(true))
            pf::fMessageBox(nullptr, "error", "defaultTexture not exist!!!");
        return defaultTexture;
    }
    return fAddTexture(texture, image.width, image.height);
}

KS_TEXTURE* KC_RENDER::fLoadTexture(const char* fileName) {
    std::string bytes;
    if (fileName) pf::ReadRegularFile(fileName, bytes);
    return fTextureFromImage(bytes.data(), bytes.size());
}

KS_TEXTURE* KC_RENDER::fLoadTextureFromMemory(const void* bytes, size_t count) {
    return fTextureFromImage(bytes, count);
}

// Returns null on failure, not the default texture, as the caller means to write to it.
KS_TEXTURE* KC_RENDER::fCreateTexture(int width, int height) {
    if (!device) return nullptr;
    pf::RenderTexture* texture =
        device->createTexture(width, height, pf::TextureFormat::a8r8g8b8, false, nullptr);
    if (!texture) return nullptr;
    return fAddTexture(texture, width, height);
}

int KC_RENDER::fReleaseTexture(KS_TEXTURE* texture) {
    if (!texture || texture == defaultTexture) return -1;
    {
        std::lock_guard<std::mutex> guard(textureLock);
        auto it = textures.find(texture->texture);
        // Only the registered record may be freed; anything else gives -1.
        if (it == textures.end() || it->second != texture) return -1;
        textures.erase(it);
    }
    // The batch's texture is the renderer's thread's; a frame begins without one anyway.
    if (std::this_thread::get_id() == renderThread && currentTexture == texture) {
        // Pointer and id are cleared together, since batching compares the id.
        currentTexture = nullptr;
        currentTextureId = 0;
    }
    if (device) device->releaseTexture(texture->texture);
    delete texture;
    return 1;
}

// Each successful lock needs a matching fUnlockTexture.
void* KC_RENDER::fLockTexture(KS_TEXTURE* texture) {
    if (!texture || !device) return nullptr;
    int pitch = 0;
    return device->lockTexture(texture->texture, pitch);
}

bool KC_RENDER::fUnlockTexture(KS_TEXTURE* texture) {
    if (!texture || !device) return false;
    return device->unlockTexture(texture->texture);
}

// Expects tightly packed rows of 4 bytes a pixel, in the texture's own size.
void KC_RENDER::fUploadPixels(KS_TEXTURE* texture, const void* pixels) {
    if (!texture || !pixels || !device) return;
    int pitch = 0;
    auto* out = static_cast<uint8_t*>(device->lockTexture(texture->texture, pitch));
    if (!out) return;
    // Source rows and texture rows may differ in length: at width 100 and a pitch of 512, row 2 is
    // read from byte 800 and written at byte 1024.
    const size_t row = static_cast<size_t>(texture->size.x) * 4;
    const auto* in = static_cast<const uint8_t*>(pixels);
    for (int y = 0; y < texture->size.y; ++y)
        std::memcpy(out + static_cast<size_t>(y) * static_cast<size_t>(pitch), in + y * row, row);
    device->unlockTexture(texture->texture);
}

size_t KC_RENDER::fTextureCount() {
    std::lock_guard<std::mutex> guard(textureLock);
    return textures.size();
}

void fUploadTexture(KS_TEXTURE* texture, const void* pixels) {
    // Without a live renderer the pixels are dropped.
    if (kcRENDER_LIVE) kcRENDER_LIVE->fUploadPixels(texture, pixels);
}

// The resource repository: mounting, naming, typed gets with reference counts, unloading.
#include "core/KC_RESOURCE_REPOSITORY.h"

#include "core/KC_EVENT.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RENDER.h"
#include "core/KC_SOUND_DEVICE.h"
#include "core/KC_STRINGS.h"
#include "platform/pf_image.h"

#include <pugixml.hpp>

#include <algorithm>

// Finds named resources in the main folder, zip packs and pack folders, and loads each on its
// first typed get. Mounting creates unloaded entries; a get raises an entry's count and a release
// lowers it, but data goes only when fUnloadUnused meets a count of zero. Unmounting drops
// unloaded entries at once and marks the loaded ones to go at that later pass. mLock guards the
// maps and must be recursive, since methods holding it call others that take it.
KC_RESOURCE_REPOSITORY* kcRESOURCES = nullptr;

namespace {

using EntryMap = std::map<std::string, std::unique_ptr<KS_RESOURCE>>;

// The start of a picture or sound that a check reads: enough for a PNG header and an Ogg page's.
constexpr std::size_t kCHECK_BYTES = KC_SOUND_SOURCE::kcSTART_BYTES;

// Whether the start of the entry's file reads and begins what its name says: a PNG picture, an Ogg
// Vorbis stream or, for other names, anything.
bool StartReadsAs(const KS_RESOURCE& resource, const std::string& name) {
    std::string start;
    if (kcFILE_SYSTEM->fReadResourceStart(resource, kCHECK_BYTES, start) != 1) return false;
    int width = 0, height = 0;
    // The endings are case sensitive: a name ending in .PNG only has to be readable.
    if (name.ends_with(".png")) return pf::readImageSize(start.data(), start.size(), width, height);
    if (name.ends_with(".ogg")) return KC_SOUND_SOURCE::fIsOggVorbisStart(start.data(), start.size());
    return true;
}

// A later mount never replaces an entry that is loaded, which somebody may hold; it only revives it.
void InsertEntry(EntryMap& entries, KS_RESOURCE* resource) {
    // Takes ownership of resource in both branches. In the first it is deleted, so the caller must
    // not use the pointer afterwards.
    auto found = entries.find(resource->mName);
    if (found != entries.end() && found->second->mLoaded) {
        found->second->mRemovePending = false;
        delete resource;
        return;
    }
    // Replaces an unloaded entry of the same name, so among duplicates the last one inserted wins.
    entries[resource->mName].reset(resource);
}

// Counts every entry nobody holds, including those that were not loaded, so the result is not the
// number of resources freed.
int UnloadEntries(EntryMap& entries) {
    int count = 0;
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second->fUnload()) {
            ++it;
            continue;
        }
        ++count;
        // Entries marked by an unmount go for good; the others stay listed and can be loaded
        // again.
        it = it->second->mRemovePending ? entries.erase(it) : std::next(it);
    }
    return count;
}

// Returns true when nothing is left. A loaded entry is only marked, even at a count of zero, and
// waits for UnloadEntries.
bool UnmountEntries(EntryMap& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        it = it->second->fFlagForRemoval() ? entries.erase(it) : std::next(it);
    }
    return entries.empty();
}

// Walks all entries. Unloaded ones hold null, so the caller must rule out a null pointer first.
KS_RESOURCE* FindByData(const EntryMap& entries, const void* data) {
    for (const auto& [name, resource] : entries) {
        if (resource->mData == data) return resource.get();
    }
    return nullptr;
}

} // namespace

// Frees XML and raw data through their real types, as deleting through a void pointer is
// undefined. Textures and sounds are not handled here but in fUnload, which hands them back to the
// renderer or the sound device.
KS_RESOURCE::~KS_RESOURCE() {
    if (mType == TYPE_XML)
        delete static_cast<pugi::xml_document*>(mData);
    else if (mType == TYPE_RAW || mType == TYPE_RAW_KEPT)
        delete[] static_cast<char*>(mData);
    if (mOpenFile) std::fclose(mOpenFile);
}

KS_RESOURCE* KS_RESOURCE::fCreate(const std::string& name) {
    auto* resource = new KS_RESOURCE;
    resource->mName = name;
    return resource;
}

// Only lowers the count and tells whether it reached zero; the data stays loaded, so a new get
// before the next unload pass costs no read.
bool KS_RESOURCE::fRelease() {
    return --mRefCount <= 0;
}

// False means somebody still holds the entry. One that is not loaded gives true without any work.
bool KS_RESOURCE::fUnload() {
    if (mRefCount > 0) return false;
    if (!mLoaded) return true;
    switch (mType) {
    case TYPE_TEXTURE:
        if (kcRENDER_LIVE) kcRENDER_LIVE->fReleaseTexture(static_cast<KS_TEXTURE*>(mData));
        break;
    case TYPE_SOUND:
        // The source leaves the device (and the sound thread) before its bytes go.
        if (kcSOUND_DEVICE) kcSOUND_DEVICE->fRemoveSource(static_cast<KC_SOUND_SOURCE*>(mData));
        delete[] mSoundBytes;
        mSoundBytes = nullptr;
        break;
    case TYPE_XML:
        delete static_cast<pugi::xml_document*>(mData);
        break;
    default:
        delete[] static_cast<char*>(mData);
        break;
    }
    // Back to the unloaded state: the destructor will not free the data again, and the next get
    // reads it anew, possibly as another type.
    mType = TYPE_NONE;
    mSize = 0;
    mRefCount = 0;
    mData = nullptr;
    mLoaded = false;
    return true;
}

// Returns true when the entry is not loaded and can be erased at once.
bool KS_RESOURCE::fFlagForRemoval() {
    mRemovePending = true;
    return !mLoaded;
}

KS_RESOURCE* KS_RESOURCE_GROUP::fFind(const std::string& name) const {
    const auto found = mEntries.find(name);
    return found == mEntries.end() ? nullptr : found->second.get();
}

// Ownership passes to the group, and the entry may already be deleted on return.
void KS_RESOURCE_GROUP::fInsert(KS_RESOURCE* resource) {
    InsertEntry(mEntries, resource);
}

KS_RESOURCE* KS_RESOURCE_GROUP::fFindByData(const void* data) const {
    return FindByData(mEntries, data);
}

int KS_RESOURCE_GROUP::fUnloadUnused() {
    return UnloadEntries(mEntries);
}

bool KS_RESOURCE_GROUP::fUnmountAll() {
    return UnmountEntries(mEntries);
}

KC_RESOURCE_REPOSITORY::~KC_RESOURCE_REPOSITORY() = default;

// An empty name mounts the main folder, any other a pack. The results differ: the main folder
// gives 0 when nothing is found, a pack gives -1.
int KC_RESOURCE_REPOSITORY::fMount(const char* name, const std::string& password) {
    if (!name) return -1;
    if (*name == '\0') return fMountMain();
    return fMountPack(name, password);
}

int KC_RESOURCE_REPOSITORY::fMountMain() {
    std::vector<std::string> names;
    // The folder is listed before the lock is taken, so other threads can go on using the
    // repository meanwhile.
    kcFILE_SYSTEM->fListDirectory(kcFILE_SYSTEM->fGetResourcesDir(), names, false, "*");
    if (names.empty()) return 0;
    std::lock_guard lock(mLock);
    // Inserted backwards: a later insert replaces an earlier one, so of equal names the first
    // listed stays.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        InsertEntry(mMain, KS_RESOURCE::fCreate(*it));
    return 1;
}

int KC_RESOURCE_REPOSITORY::fMountPack(const std::string& name, const std::string& password) {
    const std::string path = kcFILE_SYSTEM->fGetResourcesDir() + name;
    std::vector<std::string> names;
    std::vector<pf::ZipEntryPosition> positions;
    const int kind = kcFILE_SYSTEM->fGetPathKind(path);
    // Kind 1 is a zip file and kind 2 a folder. Only a zip fills positions, which is why the loop
    // below checks its size.
    if (kind == 1)
        kcFILE_SYSTEM->fListZip(path, password, names, &positions);
    else if (kind == 2)
        kcFILE_SYSTEM->fListDirectory(path, names, false, "*");
    if (names.empty()) return -1;

    std::lock_guard lock(mLock);
    KS_RESOURCE_GROUP* group = fFindGroup(name);
    if (group) {
        // A group mounted again after its unmount is no longer going away.
        group->mUnmountPending = false;
        for (auto& [entryName, resource] : group->mEntries)
            resource->mRemovePending = false;
        // An equal count is taken to mean that no entry is missing. If an unmounted pack of 12
        // kept 3 loaded entries, 3 is not 12, so all 12 are inserted again and InsertEntry keeps
        // the 3 that are loaded.
        if (group->fGetCount() == static_cast<int>(names.size())) return -110;
    } else {
        mGroups.push_back(std::make_unique<KS_RESOURCE_GROUP>());
        group = mGroups.back().get();
        group->mName = name;
        group->mPassword = password;
    }
    for (std::size_t i = names.size(); i-- > 0;) {
        KS_RESOURCE* resource = KS_RESOURCE::fCreate(names[i]);
        // Each entry carries its pack's name and password, so it can be read without its group.
        resource->mContainer = name;
        resource->mPassword = password;
        if (i < positions.size()) resource->mPackPosition = positions[i];
        group->fInsert(resource);
    }
    return 1;
}

// A null or unknown name counts as unmounted. Until fUnloadUnused removes it, a pack with loaded
// entries stays in the list and its names are still found.
bool KC_RESOURCE_REPOSITORY::fUnmount(const char* name) {
    if (!name) return true;
    std::lock_guard lock(mLock);
    if (*name == '\0') return UnmountEntries(mMain);
    const auto found =
        std::find_if(mGroups.begin(), mGroups.end(), [&](const auto& group) { return group->mName == name; });
    if (found == mGroups.end()) return true;
    (*found)->mUnmountPending = true;
    if ((*found)->fUnmountAll()) mGroups.erase(found);
    return true;
}

KS_RESOURCE* KC_RESOURCE_REPOSITORY::fFind(const std::string& name) {
    std::lock_guard lock(mLock);
    return fFindLocked(name);
}

// The caller holds mLock. One blank separates pack and file: "ui button.png" is button.png in the
// pack ui. Names with more blanks are never found.
KS_RESOURCE* KC_RESOURCE_REPOSITORY::fFindLocked(const std::string& name) {
    const int blanks = fCountSpaces(name);
    if (blanks > 1) return nullptr;
    if (blanks == 1) {
        const std::size_t blank = name.find(' ');
        if (const KS_RESOURCE_GROUP* group = fFindGroup(name.substr(0, blank))) {
            // Once the pack is known its answer is final, even if null. If no such pack is
            // mounted, the whole name with its blank is looked up below.
            return group->fFind(name.substr(blank + 1));
        }
    }
    // Plain names are sought in the main folder first, then in the packs in the order they were
    // mounted, so a main file hides a pack's file of the same name.
    if (const auto found = mMain.find(name); found != mMain.end()) return found->second.get();
    for (const auto& group : mGroups) {
        if (KS_RESOURCE* resource = group->fFind(name)) return resource;
    }
    return nullptr;
}

// The pointer survives later mounts, because the list holds the groups by pointer, but not the
// removal of the group itself.
KS_RESOURCE_GROUP* KC_RESOURCE_REPOSITORY::fFindGroup(const std::string& name) {
    std::lock_guard lock(mLock);
    for (const auto& group : mGroups) {
        if (group->mName == name) return group.get();
    }
    return nullptr;
}

KS_RESOURCE* KC_RESOURCE_REPOSITORY::fFindByData(const void* data) {
    std::lock_guard lock(mLock);
    return fFindByDataLocked(data);
}

KS_RESOURCE* KC_RESOURCE_REPOSITORY::fFindByDataLocked(const void* data) {
    // Unloaded entries hold null data and would otherwise match.
    if (!data) return nullptr;
    if (KS_RESOURCE* resource = FindByData(mMain, data)) return resource;
    for (const auto& group : mGroups) {
        if (KS_RESOURCE* resource = group->fFindByData(data)) return resource;
    }
    return nullptr;
}

int KC_RESOURCE_REPOSITORY::fGetGroupCount() {
    std::lock_guard lock(mLock);
    return static_cast<int>(mGroups.size());
}

// An empty target means the main folder. Names the target already has stay in the source.
int KC_RESOURCE_REPOSITORY::fMoveEntries(const std::string& target, const std::string& source) {
    std::lock_guard lock(mLock);
    KS_RESOURCE_GROUP* from = fFindGroup(source);
    KS_RESOURCE_GROUP* to = target.empty() ? nullptr : fFindGroup(target);
    if (!from || (!target.empty() && !to) || from == to) return -1;
    EntryMap& into = to ? to->mEntries : mMain;
    for (auto it = from->mEntries.begin(); it != from->mEntries.end();) {
        if (into.count(it->first)) {
            ++it;
            continue;
        }
        // The entry object itself does not move, so pointers to it stay valid. It also keeps its
        // container, so it is still read from the pack it came from.
        into.emplace(it->first, std::move(it->second));
        it = from->mEntries.erase(it);
    }
    return -1;
}

// On success the bytes are in mData with mLoaded still false, so the caller must either mark the
// entry loaded or free them.
bool KC_RESOURCE_REPOSITORY::fReadUnloaded(KS_RESOURCE* resource) {
    return kcFILE_SYSTEM->fReadResource(*resource) == 1;
}

// Failures return the renderer's default texture and count nothing. The first get decodes the
// image; later ones share it and only raise the count.
KS_TEXTURE* KC_RESOURCE_REPOSITORY::fGetTexture(const std::string& name) {
    std::lock_guard lock(mLock);
    KS_TEXTURE* const fallback = kcRENDER_LIVE ? kcRENDER_LIVE->fGetDefaultTexture() : nullptr;
    KS_RESOURCE* resource = fFindLocked(name);
    if (!resource || !kcRENDER_LIVE) return fallback;
    if (resource->mLoaded) {
        // An entry has one type while loaded, so asking for it as another type fails until it is
        // unloaded.
        if (resource->mType != KS_RESOURCE::TYPE_TEXTURE) return fallback;
        ++resource->mRefCount;
        return static_cast<KS_TEXTURE*>(resource->mData);
    }
    if (!fReadUnloaded(resource)) return fallback;
    KS_TEXTURE* texture = kcRENDER_LIVE->fLoadTextureFromMemory(resource->mData, resource->mSize);
    // Has to come before mData is reused for the texture, or the file's bytes would be lost.
    kcFILE_SYSTEM->fFreeResourceData(*resource);
    // Bytes that are no image give the shared default texture, which no entry holds.
    if (!texture || texture == fallback) return fallback;
    resource->mData = texture;
    resource->mType = KS_RESOURCE::TYPE_TEXTURE;
    resource->mLoaded = true;
    ++resource->mRefCount;
    return texture;
}

// bufferCount and whole matter only for the get that creates the source; later gets share that
// source as it is.
KC_SOUND_SOURCE* KC_RESOURCE_REPOSITORY::fGetSound(const std::string& name, int bufferCount, bool whole) {
    std::lock_guard lock(mLock);
    KS_RESOURCE* resource = fFindLocked(name);
    if (!resource || !kcSOUND_DEVICE) return nullptr;
    if (resource->mLoaded) {
        if (resource->mType != KS_RESOURCE::TYPE_SOUND) return nullptr;
        ++resource->mRefCount;
        return static_cast<KC_SOUND_SOURCE*>(resource->mData);
    }
    if (!fReadUnloaded(resource)) return nullptr;
    KC_SOUND_SOURCE* source =
        kcSOUND_DEVICE->fCreateSource(resource->mData, resource->mSize, bufferCount, whole);
    if (!source) {
        kcFILE_SYSTEM->fFreeResourceData(*resource);
        return nullptr;
    }
    // The file's bytes are kept as long as the source. They move aside here because mData now
    // takes the source, the pointer that fRelease looks up.
    resource->mSoundBytes = static_cast<char*>(resource->mData);
    resource->mData = source;
    resource->mType = KS_RESOURCE::TYPE_SOUND;
    resource->mLoaded = true;
    ++resource->mRefCount;
    return source;
}

pugi::xml_document* KC_RESOURCE_REPOSITORY::fGetXml(const std::string& name) {
    std::lock_guard lock(mLock);
    KS_RESOURCE* resource = fFindLocked(name);
    if (!resource) return nullptr;
    if (resource->mLoaded) {
        if (resource->mType != KS_RESOURCE::TYPE_XML) return nullptr;
        ++resource->mRefCount;
        return static_cast<pugi::xml_document*>(resource->mData);
    }
    if (!fReadUnloaded(resource)) return nullptr;
    // The smart pointer frees the document if parsing fails; only a parsed one is handed to the
    // entry.
    auto document = std::make_unique<pugi::xml_document>();
    const bool parsed = document->load_buffer(resource->mData, static_cast<std::size_t>(resource->mSize));
    // load_buffer works on its own copy, so the file's bytes can go whether or not parsing
    // succeeded.
    kcFILE_SYSTEM->fFreeResourceData(*resource);
    if (!parsed) return nullptr;
    resource->mData = document.release();
    resource->mType = KS_RESOURCE::TYPE_XML;
    resource->mLoaded = true;
    resource->mRefCount = 1;
    return static_cast<pugi::xml_document*>(resource->mData);
}

// Returns the entry's own bytes, not a copy, so they may be used only until the matching release.
// An unknown name gives null quietly, while a failed read also fires the error event.
void* KC_RESOURCE_REPOSITORY::fGetRaw(const std::string& name, std::int32_t* size) {
    std::lock_guard lock(mLock);
    KS_RESOURCE* resource = fFindLocked(name);
    if (!resource || (resource->mLoaded && resource->mType != KS_RESOURCE::TYPE_RAW_KEPT)) return nullptr;
    if (!resource->mLoaded) {
        if (!fReadUnloaded(resource)) {
            kcMESSAGE = "Cant load res ";
            fFireEvent(kcEVENT_ERROR, nullptr);
            return nullptr;
        }
        resource->mType = KS_RESOURCE::TYPE_RAW_KEPT;
        resource->mLoaded = true;
    }
    ++resource->mRefCount;
    if (size) *size = resource->mSize;
    return resource->mData;
}

bool KC_RESOURCE_REPOSITORY::fCheck(const std::string& name) {
    // XML is parsed in full by a real get. The release leaves the document loaded at a count of
    // zero, so a get soon after is cheap.
    if (name.ends_with(".xml")) {
        pugi::xml_document* document = fGetXml(name);
        if (document != nullptr) fRelease(document);
        return document != nullptr;
    }
    std::lock_guard lock(mLock);
    KS_RESOURCE* resource = fFindLocked(name);
    if (resource == nullptr) return false;
    // A loaded entry has proved itself already; otherwise only the start of its file is read.
    return resource->mLoaded || StartReadsAs(*resource, name);
}

// Works on a temporary entry that is in no map, so nothing stays loaded or counted and mLock is
// not needed.
bool KC_RESOURCE_REPOSITORY::fCheckFile(const std::string& path) {
    KS_RESOURCE file;
    file.mName = path;
    if (!path.ends_with(".xml")) return StartReadsAs(file, path);
    if (kcFILE_SYSTEM->fReadResource(file) != 1) return false;
    pugi::xml_document document;
    const bool parsed = document.load_buffer(file.mData, static_cast<std::size_t>(file.mSize));
    kcFILE_SYSTEM->fFreeResourceData(file);
    return parsed;
}

// Gives the path for a resource name: "ui button.png" becomes "ui/button.png", or just "ui" if
// that pack is a file that is not mounted.
std::string KC_RESOURCE_REPOSITORY::fFileOf(const std::string& name) {
    std::lock_guard lock(mLock);
    const std::size_t blank = name.find(' ');
    if (blank != std::string::npos) {
        // A pack file that is there but could not be mounted is the broken file itself.
        const std::string folder = name.substr(0, blank);
        const bool brokenPack = fFindGroup(folder) == nullptr &&
                                kcFILE_SYSTEM->fGetPathKind(kcFILE_SYSTEM->fGetResourcesDir() + folder) == 1;
        return brokenPack ? folder : folder + "/" + name.substr(blank + 1);
    }
    // Same order as in fFindLocked, so the path names the file a get would use. A name found
    // nowhere comes back unchanged.
    if (mMain.count(name) != 0) return name;
    for (const auto& group : mGroups)
        if (group->fFind(name) != nullptr) return group->mName + "/" + name;
    return name;
}

// Finds the entry by the pointer a get returned and lowers its count. Null or unknown pointers
// change nothing, and the data stays until an unload pass.
bool KC_RESOURCE_REPOSITORY::fRelease(const void* data) {
    std::lock_guard lock(mLock);
    if (KS_RESOURCE* resource = fFindByDataLocked(data)) resource->fRelease();
    return false;
}

bool KC_RESOURCE_REPOSITORY::fReleaseSound(KC_SOUND_SOURCE* source) {
    return fRelease(source);
}

bool KC_RESOURCE_REPOSITORY::fReleaseTexture(KS_TEXTURE* texture) {
    // fGetTexture returns the default texture without counting it, so there is nothing to lower
    // here.
    if (!texture || (kcRENDER_LIVE && texture == kcRENDER_LIVE->fGetDefaultTexture())) return false;
    std::lock_guard lock(mLock);
    KS_RESOURCE* resource = fFindByDataLocked(texture);
    if (resource) resource->fRelease();
    return resource != nullptr;
}

// The name is looked up afresh, so it must still lead to the entry the get used: a main file
// mounted since then would hide a pack's entry of the same name.
bool KC_RESOURCE_REPOSITORY::fReleaseByName(const std::string& name) {
    std::lock_guard lock(mLock);
    if (KS_RESOURCE* resource = fFindLocked(name)) resource->fRelease();
    return false;
}

int KC_RESOURCE_REPOSITORY::fReleaseRawByName(const std::string& name) {
    fReleaseByName(name);
    return 0;
}

// Unlike fReleaseByName, the result tells whether the name was found.
bool KC_RESOURCE_REPOSITORY::fReleaseTextureByName(const std::string& name) {
    std::lock_guard lock(mLock);
    KS_RESOURCE* resource = fFindLocked(name);
    if (resource) resource->fRelease();
    return resource != nullptr;
}

// The pass that really frees data and completes earlier unmounts.
int KC_RESOURCE_REPOSITORY::fUnloadUnused() {
    std::lock_guard lock(mLock);
    int count = 0;
    for (auto it = mGroups.begin(); it != mGroups.end();) {
        count += (*it)->fUnloadUnused();
        // An unmounted group goes once its last entry has gone; an empty one that is still mounted
        // stays.
        it = (*it)->mUnmountPending && (*it)->mEntries.empty() ? mGroups.erase(it) : std::next(it);
    }
    return count + UnloadEntries(mMain);
}

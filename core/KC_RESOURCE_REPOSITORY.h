// Every data file by name, from the Resources folder and mounted folders and ZIP packs, loaded on demand.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pf_zip.h"

namespace pugi {
class xml_document;
}
struct KS_TEXTURE;
class KC_SOUND_SOURCE;

// One named file of a folder or pack.
struct KS_RESOURCE {
    enum : std::int32_t {
        TYPE_NONE = 0,
        TYPE_RAW = 1,     // bytes just read
        TYPE_TEXTURE = 2, // KS_TEXTURE
        TYPE_SOUND = 3,   // KC_SOUND_SOURCE playing from mSoundBytes
        TYPE_XML = 4,     // pugi::xml_document
        TYPE_RAW_KEPT = 5 // bytes handed out by fGetRaw
    };

    std::string mName;      // entry name, with the pack's folder prefix ("fonts/main.png")
    std::string mContainer; // mount name of its folder or pack, "" for the Resources folder
    std::string mPassword;  // empty when none
    std::int32_t mSize = 0;
    void* mData = nullptr;
    std::int32_t mRefCount = 0;
    std::int32_t mType = TYPE_NONE;
    bool mLoaded = false;
    bool mRemovePending = false;
    pf::ZipEntryPosition mPackPosition; // where a pack's listing found it
    char* mSoundBytes = nullptr;        // the Ogg bytes a sound source plays from
    std::FILE* mOpenFile = nullptr;     // kept by KC_FILE_SYSTEM::fOpenResourceFile

    KS_RESOURCE() = default;
    // Frees the bytes and documents it owns; textures and sounds belong to their devices.
    ~KS_RESOURCE();
    KS_RESOURCE(const KS_RESOURCE&) = delete;
    KS_RESOURCE& operator=(const KS_RESOURCE&) = delete;

    static KS_RESOURCE* fCreate(const std::string& name);
    // Takes one reference back; true when none is left.
    bool fRelease();
    // Unloads the object when nobody holds it; false (nothing changed) while referenced.
    bool fUnload();
    // Marks the entry for deletion; true when it is not loaded.
    bool fFlagForRemoval();
};

// One mounted folder or pack other than the Resources folder.
struct KS_RESOURCE_GROUP {
    std::string mName;
    std::string mPassword;
    std::map<std::string, std::unique_ptr<KS_RESOURCE>> mEntries;
    bool mUnmountPending = false;

    KS_RESOURCE* fFind(const std::string& name) const;
    // Takes the entry, replacing an unloaded entry of that name; a loaded one stays and the new
    // entry is dropped.
    void fInsert(KS_RESOURCE* resource);
    KS_RESOURCE* fFindByData(const void* data) const;
    int fGetCount() const { return static_cast<int>(mEntries.size()); }
    // Unloads every entry nobody holds; answers how many unloaded. Remove-pending entries that are
    // unloaded are deleted.
    int fUnloadUnused();
    // Flags every entry for removal and deletes those not loaded; true when none is left.
    bool fUnmountAll();
    void fDeleteAll() { mEntries.clear(); }
};

// Names: "entry" searches the main map, then the groups in mounting order; "group entry" (one blank)
// searches that group only, or the whole text as an entry name when no group has that name; two or
// more blanks find nothing. All operations are safe from the loader thread and the main thread.
class KC_RESOURCE_REPOSITORY {
public:
    KC_RESOURCE_REPOSITORY() = default;
    ~KC_RESOURCE_REPOSITORY();
    KC_RESOURCE_REPOSITORY(const KC_RESOURCE_REPOSITORY&) = delete;
    KC_RESOURCE_REPOSITORY& operator=(const KC_RESOURCE_REPOSITORY&) = delete;

    // "": the Resources folder itself; otherwise a folder or pack under it. A null name answers -1.
    int fMount(const char* name, const std::string& password = "");
    int fMountMain();
    // 1; -1 missing or empty; -110 already mounted with as many entries.
    int fMountPack(const std::string& name, const std::string& password);
    bool fUnmount(const char* name);

    KS_RESOURCE* fFind(const std::string& name);
    KS_RESOURCE_GROUP* fFindGroup(const std::string& name);
    KS_RESOURCE* fFindByData(const void* data);
    int fGetGroupCount();
    // Moves the source's entries whose names the target lacks ("" target: the main map); -1.
    int fMoveEntries(const std::string& target, const std::string& source);
    int fMoveEntriesToMain(const std::string& source) { return fMoveEntries("", source); }

    // Each successful get counts one reference. Asking for an entry loaded as another kind answers
    // what an unknown name answers.
    KS_TEXTURE* fGetTexture(const std::string& name);
    KC_SOUND_SOURCE* fGetSound(const std::string& name, int bufferCount, bool whole);
    pugi::xml_document* fGetXml(const std::string& name);
    // The bytes stay loaded; their count goes into *size when given.
    void* fGetRaw(const std::string& name, std::int32_t* size = nullptr);

    // Whether the entry is there and reads as what its name says: a ".xml" document that parses (it
    // stays loaded, unheld, for its next get), a ".png" picture or ".ogg" sound whose start is a PNG
    // header or an Ogg Vorbis stream's first page (only the start is read, nothing is decoded), any
    // other entry whose start reads. A loaded entry has been read and decoded already.
    bool fCheck(const std::string& name);
    // The same for a file read by its path under the Resources folder, outside the repository (as
    // the loading screen's splash pictures are).
    bool fCheckFile(const std::string& path);
    // The file a name stands for, as a path under the Resources folder: "folder/entry", or the pack
    // alone when a pack file of that name is there but is not mounted (it could not be read).
    std::string fFileOf(const std::string& name);

    bool fRelease(const void* data);
    bool fReleaseSound(KC_SOUND_SOURCE* source);
    bool fReleaseTexture(KS_TEXTURE* texture);
    bool fReleaseByName(const std::string& name);
    int fReleaseRawByName(const std::string& name);
    bool fReleaseTextureByName(const std::string& name);
    // Unloads what nobody holds and deletes what was unmounted once it is unloaded; answers the
    // number of entries unloaded.
    int fUnloadUnused();

private:
    KS_RESOURCE* fFindLocked(const std::string& name);
    KS_RESOURCE* fFindByDataLocked(const void* data);
    // The entry's bytes, freshly read, when it is not loaded; false otherwise.
    bool fReadUnloaded(KS_RESOURCE* resource);

    std::recursive_mutex mLock;
    std::map<std::string, std::unique_ptr<KS_RESOURCE>> mMain;
    std::vector<std::unique_ptr<KS_RESOURCE_GROUP>> mGroups;
};

// The service's resource repository, set by KC_GAME::fInit.
extern KC_RESOURCE_REPOSITORY* kcRESOURCES;

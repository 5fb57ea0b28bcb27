// Shared doubles of the framework tests: a renderer on the recording null device, a repository
// over tests/framework/data as the Resources folder, an input object, and a fixed frame time.
#pragma once

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_TIMER.h"
#include "platform/pf_null_device.h"

#include <pugixml.hpp>

#include "tests/support/source_dir.h"
#include <cstdlib>
#include <memory>
#include <string>

class FRAMEWORK_WORLD {
public:
    FRAMEWORK_WORLD() : device(new pf::NullDevice()), render(std::unique_ptr<pf::RenderDevice>(device)) {
        render.fInit(nullptr, 0.0f, 1.0f);
        files = KC_FILE_SYSTEM::fGetFileSystem();
        oldResources = files->fGetResourcesDir();
        files->fSetResourcesDir(fSourceDir() + "/tests/framework/data/");
        repository.fMount("", "");
        oldRepository = kcRESOURCES;
        kcRESOURCES = &repository;
        kcFRAME_DT = 1.0f / 60.0f;
    }
    ~FRAMEWORK_WORLD() {
        kcRESOURCES = oldRepository;
        files->fSetResourcesDir(oldResources);
    }
    FRAMEWORK_WORLD(const FRAMEWORK_WORLD&) = delete;
    FRAMEWORK_WORLD& operator=(const FRAMEWORK_WORLD&) = delete;

    // References the repository counts for an entry (0 for an unknown or unloaded name).
    int fRefs(const std::string& name) {
        KS_RESOURCE* r = repository.fFind(name);
        return r != nullptr && r->mLoaded ? r->mRefCount : 0;
    }
    KS_TEXTURE* fDefault() const { return render.fGetDefaultTexture(); }
    // Vertex i of the renderer's open batch (positions already through the current matrix).
    const KS_VERTEX& fBatchVertex(int i) const {
        const auto* buffer = static_cast<const pf::NullBuffer*>(render.vertexBuffer);
        return reinterpret_cast<const KS_VERTEX*>(buffer->bytes.data())[i];
    }
    int fBatchCount() const { return render.batchVertices; }
    void fClearBatch() { render.batchVertices = render.batchIndices = 0; }

    KC_INPUT input;
    pf::NullDevice* device;
    KC_RENDER render;
    KC_RESOURCE_REPOSITORY repository;
    KC_FILE_SYSTEM* files = nullptr;

private:
    std::string oldResources;
    KC_RESOURCE_REPOSITORY* oldRepository = nullptr;
};

// The first element of an XML text; the document lives as long as the holder.
struct XML_TEXT {
    explicit XML_TEXT(const char* text) { doc.load_string(text); }
    pugi::xml_node fRoot() const { return doc.document_element(); }
    pugi::xml_document doc;
};

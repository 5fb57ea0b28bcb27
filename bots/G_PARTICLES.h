// A particle effect: a preset's texture name and its particle system, with the texture fetched
// from and given back to the resource repository on demand.
#pragma once

#include "bots/KC_PARTICLE_SYSTEM.h"

#include <pugixml.hpp>
#include <string>

namespace KOR_GF {

class G_PARTICLES {
public:
    // An empty name and a system on the renderer's default texture.
    G_PARTICLES();
    explicit G_PARTICLES(pugi::xml_node preset);
    explicit G_PARTICLES(const std::string& presetFile);
    // Copies the name and the system with its live particles; a loaded texture is fetched again,
    // so that each copy holds its own reference.
    G_PARTICLES(const G_PARTICLES& other);
    G_PARTICLES& operator=(const G_PARTICLES&) = delete;
    virtual ~G_PARTICLES();

    // Reads the preset (a held texture is given back first) and keeps its texture name.
    void fLoadFromNode(pugi::xml_node preset);
    // The preset in the first element of the repository's document; nothing when there is none.
    void fLoadFromFile(const std::string& presetFile);
    // True when the system's texture is not the renderer's default texture.
    bool fHasTexture() const;
    void fLoadTexture();
    void fUnloadTexture();
    void fReload(const std::string& presetFile);
    void fUpdate() { system.fUpdate(); }
    void fDraw() { system.fDraw(); }
    // Rebuild the area around a new x (or y) at the kept, truncated other coordinate.
    void fSetX(float x);
    void fSetY(float y);

    std::string textureName;
    KC_PARTICLE_SYSTEM_EX system;
};

} // namespace KOR_GF

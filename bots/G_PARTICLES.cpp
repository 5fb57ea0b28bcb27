// A particle effect with its texture fetched from the resource repository on demand.
#include "bots/G_PARTICLES.h"

#include "bots/KC_PARTICLES_XML.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_XML_RESOURCE.h"

namespace KOR_GF {

// Keeps a particle system either on the renderer's default texture or on one fetched from the
// repository by name. No flag records which: fHasTexture compares the system's texture with the
// default. Loading a preset only stores the texture's name; fLoadTexture fetches it, and
// fUnloadTexture gives it back and restores the default. The renderer must exist before an effect
// is constructed.
G_PARTICLES::G_PARTICLES() : system(kcRENDER_LIVE->fGetDefaultTexture(), nullptr) {}

G_PARTICLES::G_PARTICLES(pugi::xml_node preset) : G_PARTICLES() {
    fLoadFromNode(preset);
}

G_PARTICLES::G_PARTICLES(const std::string& presetFile) : G_PARTICLES() {
    fLoadFromFile(presetFile);
}

G_PARTICLES::G_PARTICLES(const G_PARTICLES& other) : textureName(other.textureName), system(other.system) {
    if (other.fHasTexture()) system.fSetTexture(kcRESOURCES->fGetTexture(textureName));
}

G_PARTICLES::~G_PARTICLES() {
    fUnloadTexture();
}

void G_PARTICLES::fLoadFromNode(pugi::xml_node preset) {
    // The reader puts the default texture in place; give a held one back first.
    if (preset.attribute("texture")) fUnloadTexture();
    KOR::fParticlesFromXml(system, preset);
    textureName = preset.attribute("texture").value();
}

void G_PARTICLES::fLoadFromFile(const std::string& presetFile) {
    const KC_XML_RESOURCE document(presetFile);
    // A preset that cannot be read leaves the system and the name as they were.
    if (!document) return;
    fLoadFromNode(document.fRoot());
}

bool G_PARTICLES::fHasTexture() const {
    return system.texture != kcRENDER_LIVE->fGetDefaultTexture();
}

void G_PARTICLES::fLoadTexture() {
    // Skipping a texture already held keeps fetches and releases in pairs.
    if (!fHasTexture() && !textureName.empty()) system.fSetTexture(kcRESOURCES->fGetTexture(textureName));
}

void G_PARTICLES::fUnloadTexture() {
    if (!fHasTexture()) return;
    // The release must come first, since the next line overwrites the system's texture.
    kcRESOURCES->fReleaseTexture(system.texture);
    system.fSetTexture(kcRENDER_LIVE->fGetDefaultTexture());
}

void G_PARTICLES::fReload(const std::string& presetFile) {
    if (!fHasTexture()) {
        fLoadFromFile(presetFile);
        return;
    }
    fUnloadTexture();
    fLoadFromFile(presetFile);
    fLoadTexture();
}

void G_PARTICLES::fSetX(float x) {
    // The cast drops the fraction: a centre y of 12.7 becomes 12.
    system.fMoveTo(x, static_cast<float>(static_cast<int32_t>(system.fCenterY())));
}

void G_PARTICLES::fSetY(float y) {
    system.fMoveTo(static_cast<float>(static_cast<int32_t>(system.fCenterX())), y);
}

} // namespace KOR_GF

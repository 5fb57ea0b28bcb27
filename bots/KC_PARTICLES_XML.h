// Particle presets: the emitter's parameters as attributes of one element, the per-particle ones
// as its text children.
#pragma once

#include "bots/KC_PARTICLE_SYSTEM.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace KOR {

// Reads a preset element of any name into the system; without a "texture" attribute nothing
// changes. The area is centred on the middle of the logical screen.
void fParticlesFromXml(KC_PARTICLE_SYSTEM_EX& system, pugi::xml_node element);

// Appends a "particles" element describing the system (nothing for a null system).
void fParticlesToXmlNode(const KC_PARTICLE_SYSTEM_EX* system, pugi::xml_node parent,
                         const std::string& texture);

// A new document whose one element describes the system.
std::unique_ptr<pugi::xml_document> fParticlesToXml(const KC_PARTICLE_SYSTEM_EX& system,
                                                    const std::string& texture);

} // namespace KOR

// A rectangular frame of any size from nine sprites: four corners that keep their size, four
// edges that stretch along their length and a middle that stretches both ways, centred on the
// frame's own transform. Pieces without a texture take no part in drawing. The frame owns its
// pieces; it is not copyable (the pieces hang under its transform). Main thread, but for texture
// loading (see G_SPRITE).
#pragma once

#include "framework/G_SPRITE.h"

#include <string>

namespace KOR_GF {

class G_NINE_SLICE {
public:
    G_NINE_SLICE();
    // Texture names in the order ul, up, ur, lt, mid, rt, dl, dn, dr.
    G_NINE_SLICE(const std::string& ulName, const std::string& upName, const std::string& urName,
                 const std::string& ltName, const std::string& midName, const std::string& rtName,
                 const std::string& dlName, const std::string& dnName, const std::string& drName);
    explicit G_NINE_SLICE(pugi::xml_node node);
    G_NINE_SLICE(const G_NINE_SLICE&) = delete;
    G_NINE_SLICE& operator=(const G_NINE_SLICE&) = delete;

    // Names the pieces whose given name is not empty; a held texture is exchanged at once.
    void fSetTextures(const std::string& ulName, const std::string& upName, const std::string& urName,
                      const std::string& ltName, const std::string& midName, const std::string& rtName,
                      const std::string& dlName, const std::string& dnName, const std::string& drName);
    // The attributes ul, up, ur, lt, mid, rt, dl, dn and dr name the pieces; nothing is loaded.
    void fLoadFromNode(pugi::xml_node node);
    // Fetches the nine textures and takes the border sizes as the minimum size.
    void fMeasure();
    // The outer size, at least the minimum.
    void fSetSize(int w, int h);
    void fStretch();
    void fSetPosition(float x, float y);
    KOR::KS_TRANSFORM3* fGetTransform() { return &transform; }
    float fGetWidth() const { return width; }
    float fGetHeight() const { return height; }
    float fGetMinWidth() const { return minWidth; }
    float fGetMinHeight() const { return minHeight; }
    void fUnloadTextures();
    void fDraw();

    enum PIECE { UL, UP, UR, RT, DR, DN, DL, LT, MID };
    const G_SPRITE& fGetPiece(PIECE piece) const;

private:
    void fLinkPieces();
    void fPlacePieces();
    float fLeftBorder() const;
    float fRightBorder() const;
    float fTopBorder() const;
    float fBottomBorder() const;

    KOR::KS_TRANSFORM3 transform;
    G_SPRITE ul, up, ur, rt, dr, dn, dl, lt, mid;
    float width = -1.0f;
    float height = -1.0f;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
};

} // namespace KOR_GF

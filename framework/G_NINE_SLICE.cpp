// Nine-slice frame: measuring the borders, stretching the edges and the middle, placing the pieces.
#include "framework/G_NINE_SLICE.h"

#include <algorithm>

namespace KOR_GF {

namespace {

// Keeps nine sprites under one transform and fits them around a middle rectangle. Texture names
// are given first; fMeasure then loads the textures and derives the minimum size from the corners,
// and fSetSize clamps a wanted size to it. Both end in fStretch, which sizes the edges and the
// middle and lets fPlacePieces set the pivots. Before fMeasure the minimum is still -1 and borders
// without textures count as 0, so fMeasure has to come before fSetSize.
float fWidthIf(const G_SPRITE& piece) {
    return piece.fHasTexture() ? piece.fGetWidth() : 0.0f;
}
float fHeightIf(const G_SPRITE& piece) {
    return piece.fHasTexture() ? piece.fGetHeight() : 0.0f;
}

} // namespace

G_NINE_SLICE::G_NINE_SLICE() {
    fLinkPieces();
}

G_NINE_SLICE::G_NINE_SLICE(const std::string& ulName, const std::string& upName, const std::string& urName,
                           const std::string& ltName, const std::string& midName, const std::string& rtName,
                           const std::string& dlName, const std::string& dnName, const std::string& drName)
    : G_NINE_SLICE() {
    fSetTextures(ulName, upName, urName, ltName, midName, rtName, dlName, dnName, drName);
}

G_NINE_SLICE::G_NINE_SLICE(pugi::xml_node node) : G_NINE_SLICE() {
    fLoadFromNode(node);
}

void G_NINE_SLICE::fLinkPieces() {
    // The pieces keep a pointer to the frame's transform, so moving the frame moves them all
    // without touching their own positions.
    for (G_SPRITE* piece : {&ul, &up, &ur, &rt, &dr, &dn, &dl, &lt, &mid})
        piece->fGetTransform()->parent = &transform;
    up.key.fSetAddressMode(1);
    dn.key.fSetAddressMode(1);
    lt.key.fSetAddressMode(2);
    rt.key.fSetAddressMode(2);
    mid.key.fSetAddressMode(3);
}

// Exchanging a held texture re-applies that piece's hot spot without an offset, so fStretch or
// fMeasure has to follow to put the piece back in its place.
void G_NINE_SLICE::fSetTextures(const std::string& ulName, const std::string& upName,
                                const std::string& urName, const std::string& ltName,
                                const std::string& midName, const std::string& rtName,
                                const std::string& dlName, const std::string& dnName,
                                const std::string& drName) {
    const std::pair<G_SPRITE*, const std::string*> names[] = {
        {&ul, &ulName}, {&up, &upName}, {&ur, &urName}, {&lt, &ltName}, {&mid, &midName},
        {&rt, &rtName}, {&dl, &dlName}, {&dn, &dnName}, {&dr, &drName}};
    // An empty name leaves the piece as it was: a later call can replace some pieces but cannot
    // clear one.
    for (const auto& [piece, name] : names)
        if (!name->empty()) piece->fSetFile(*name);
}

void G_NINE_SLICE::fLoadFromNode(pugi::xml_node node) {
    // A missing attribute reads as an empty string, which fSetTextures skips.
    auto text = [&node](const char* name) { return std::string(node.attribute(name).value()); };
    fSetTextures(text("ul"), text("up"), text("ur"), text("lt"), text("mid"), text("rt"), text("dl"),
                 text("dn"), text("dr"));
}

float G_NINE_SLICE::fLeftBorder() const {
    // The upper corner decides and the lower one only stands in when the upper has no texture;
    // with neither, the border is 0. The side edge lt is not consulted.
    return ul.fHasTexture() ? ul.fGetWidth() : fWidthIf(dl);
}
float G_NINE_SLICE::fRightBorder() const {
    return ur.fHasTexture() ? ur.fGetWidth() : fWidthIf(dr);
}
float G_NINE_SLICE::fTopBorder() const {
    return ul.fHasTexture() ? ul.fGetHeight() : fHeightIf(ur);
}
float G_NINE_SLICE::fBottomBorder() const {
    return dl.fHasTexture() ? dl.fGetHeight() : fHeightIf(dr);
}

void G_NINE_SLICE::fMeasure() {
    // Loading comes first because the border functions count a piece without a texture as 0.
    for (G_SPRITE* piece : {&ul, &up, &ur, &rt, &dr, &dn, &dl, &lt, &mid})
        piece->fLoadTexture();
    minWidth = fLeftBorder() + fRightBorder();
    minHeight = fTopBorder() + fBottomBorder();
    // -1 means that no size was set yet. A size set earlier is kept, even if the new minimum is
    // larger.
    if (width == -1.0f) width = minWidth;
    if (height == -1.0f) height = minHeight;
    fStretch();
}

void G_NINE_SLICE::fSetSize(int w, int h) {
    width = std::max(minWidth, static_cast<float>(w));
    height = std::max(minHeight, static_cast<float>(h));
    fStretch();
}

void G_NINE_SLICE::fStretch() {
    // With left and right corners 16 wide, a frame 100 wide leaves 100 - 16 - 16 = 68 for the
    // middle; at the minimum width of 32 it is 0.
    const float middleWidth = width - fLeftBorder() - fRightBorder();
    const float middleHeight = height - fTopBorder() - fBottomBorder();
    mid.fSetSize(middleWidth, middleHeight);
    up.fSetWidth(middleWidth);
    dn.fSetWidth(middleWidth);
    lt.fSetHeight(middleHeight);
    rt.fSetHeight(middleHeight);
    // This must come last: every size setter of a sprite re-applies its hot spot with offset (0,
    // 0) and would wipe out the offsets set here.
    fPlacePieces();
}

void G_NINE_SLICE::fPlacePieces() {
    // The middle sprite may be absent, so an edge that was stretched to the same length supplies
    // the measure.
    const float mw = mid.fHasTexture() ? mid.fGetWidth() : up.fHasTexture() ? up.fGetWidth() : fWidthIf(dn);
    const float mh = mid.fHasTexture()  ? mid.fGetHeight()
                     : lt.fHasTexture() ? lt.fGetHeight()
                                        : fHeightIf(rt);
    // Offsets are half the middle's size. For a 68 x 40 middle, c = 34 and d = 20; a 16 x 16 ul
    // then gets pivot (50, 36), which puts its lower right corner at (-34, -20), the middle's
    // upper left corner.
    const float c = mw / 2.0f, d = mh / 2.0f;
    mid.fSetHotSpot(HS_MID, 0.0f, 0.0f);
    ul.fSetHotSpot(HS_DR, c, d);
    up.fSetHotSpot(HS_MD, 0.0f, d);
    ur.fSetHotSpot(HS_DL, -c, d);
    lt.fSetHotSpot(HS_MR, c, 0.0f);
    rt.fSetHotSpot(HS_ML, -c, 0.0f);
    dl.fSetHotSpot(HS_UR, c, -d);
    dn.fSetHotSpot(HS_MU, 0.0f, -d);
    dr.fSetHotSpot(HS_UL, -c, -d);
}

void G_NINE_SLICE::fSetPosition(float x, float y) {
    transform.fSetPosition(x, y, 0.0f);
}

// Width and height survive, but the pieces lose their hot spot offsets; a later fMeasure reloads
// the textures and restores the frame at the same size.
void G_NINE_SLICE::fUnloadTextures() {
    for (G_SPRITE* piece : {&ul, &up, &ur, &rt, &dr, &dn, &dl, &lt, &mid})
        piece->fUnloadTexture();
}

const G_SPRITE& G_NINE_SLICE::fGetPiece(PIECE piece) const {
    // The order must match the PIECE enumeration, whose value is used as the index without a range
    // check.
    const G_SPRITE* pieces[] = {&ul, &up, &ur, &rt, &dr, &dn, &dl, &lt, &mid};
    return *pieces[piece];
}

void G_NINE_SLICE::fDraw() {
    // The test keeps a piece without a texture from being drawn with the renderer's default
    // texture.
    for (G_SPRITE* piece : {&ul, &up, &ur, &rt, &dr, &dn, &dl, &lt, &mid})
        if (piece->fHasTexture()) piece->fDraw();
}

} // namespace KOR_GF

// Interpolation, Bezier curves, rotation, point mapping, polygon tests and small parsers shared
// by bots, particles, hot spots, the renderer and the XML readers.
#pragma once

#include "core/KS_COLOR.h"
#include "core/KS_POINT2.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"
#include "core/KS_VECTOR3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KS_VERTEX;

// Interpolation. The linear and Bezier forms answer their end points exactly at t = 0 and 1.
float fLerp(float a, float b, float t);
KS_VECTOR2 fLerp2(const KS_VECTOR2& a, const KS_VECTOR2& b, float t);
KS_VECTOR3 fLerp3(const KS_VECTOR3& a, const KS_VECTOR3& b, float t);
float fQuadBezier(float a, float b, float c, float t);
KS_VECTOR2 fQuadBezier2(const KS_VECTOR2& a, const KS_VECTOR2& b, const KS_VECTOR2& c, float t);
KS_VECTOR3 fQuadBezier3(const KS_VECTOR3& a, const KS_VECTOR3& b, const KS_VECTOR3& c, float t);
float fCubicBezier(float a, float b, float c, float d, float t);
KS_VECTOR2 fCubicBezier2(const KS_VECTOR2& a, const KS_VECTOR2& b, const KS_VECTOR2& c, const KS_VECTOR2& d,
                         float t);
KS_VECTOR3 fCubicBezier3(const KS_VECTOR3& a, const KS_VECTOR3& b, const KS_VECTOR3& c, const KS_VECTOR3& d,
                         float t);
// Bernstein sum over n control points; 0 (the zero vector) without any.
float fBezierN(const float* points, int n, float t);
KS_VECTOR2 fBezierN2(const KS_VECTOR2* points, int n, float t);
KS_VECTOR2 fBezierN2(const std::vector<KS_VECTOR2>& points, float t);
KS_VECTOR3 fBezierN3Array(const KS_VECTOR3* points, int n, float t);
KS_VECTOR3 fBezierN3(const std::vector<KS_VECTOR3>& points, float t);

// Interpolation of the twelve components (pivot, rotation, scale, position) of transforms; the
// tag and the parent of out are never touched. fLerpTransform leaves a component that is equal
// in both keys as out held it.
void fLerpTransform(KOR::KS_TRANSFORM3& out, const KOR::KS_TRANSFORM3& from, const KOR::KS_TRANSFORM3& to,
                    float t);
void fQuadBezierTransform(KOR::KS_TRANSFORM3& out, const KOR::KS_TRANSFORM3& k0, const KOR::KS_TRANSFORM3& k1,
                          const KOR::KS_TRANSFORM3& k2, float t);
void fCubicBezierTransform(KOR::KS_TRANSFORM3& out, const KOR::KS_TRANSFORM3& k0,
                           const KOR::KS_TRANSFORM3& k1, const KOR::KS_TRANSFORM3& k2,
                           const KOR::KS_TRANSFORM3& k3, float t);
// Copies the first key at t <= 0 and the last at t >= 1; nothing in between.
void fSnapKey(KOR::KS_TRANSFORM3& out, const KOR::KS_TRANSFORM3* keys, int count, float t);

// low when low >= value, else high when value >= high, else value.
float fClamp(float value, float low, float high);
// amplitude × sin(2π·frequency·t) / exp(2π·damping·t); 0 when the divisor is below 0.001.
float fDampedWave(float t, float frequency, float amplitude, float damping);

// Rotation about (cx, cy) by the angle in radians as fRotateAbout (KS_VECTOR2.h) turns.
void fRotateAboutInt(float cx, float cy, KS_POINT2& point, float angle);
KS_VECTOR2 fRotatePoint(float cx, float cy, float x, float y, float angle);

// Maps a point into the frame of the transform itself (not its world transform), in place.
void fToLocal(float& x, float& y, const KOR::KS_TRANSFORM3& transform);
void fToLocalInt(KS_POINT2& point, const KOR::KS_TRANSFORM3& transform);

// Strictly inside: the edges are outside.
bool fPointInRect(KS_POINT2 point, float left, float top, float right, float bottom);
// Even-odd tests; a polygon without vertices contains nothing.
bool fPointInPolygon(const std::vector<KS_VECTOR2>& polygon, float x, float y);
bool fPointInPolygonInt(const std::vector<KS_POINT2>& polygon, int32_t x, int32_t y);
// The test of the point minus the transform's world position.
bool fPointInPlacedPolygon(const std::vector<KS_VECTOR2>& polygon, float x, float y,
                           const KOR::KS_TRANSFORM3& transform);
bool fPointInPlacedPolygon(const std::vector<KS_POINT2>& polygon, int32_t x, int32_t y,
                           const KOR::KS_TRANSFORM3& transform);

// The average of the vertices weighted by u³ per vertex, u = kcRANDOM_CURRENT->fFloat (0, 1)
// drawn in vertex order: a point of the convex hull, drawn toward single vertices. The first
// vertex when every weight is 0 or there is no generator; (0, 0) for an empty polygon.
KS_VECTOR2 fRandomPointInPolygon(const std::vector<KS_VECTOR2>& polygon);
KS_POINT2 fRandomPointInPolygon(const std::vector<KS_POINT2>& polygon);

float fDistance(float x1, float y1, float x2, float y2);
float fDistanceInt(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
KS_VECTOR3 fVector3Zero();

// The text as an unsigned base-16 number, read as the C library does (blanks and "0x" allowed).
KS_COLOR fColorFromHex(std::string_view text);
// "HS_UL" 0 ... "HS_DR" 8, exact; anything else 4 (the centre).
int32_t fHotSpotFromName(std::string_view name);

void fSplitTime(float seconds, int32_t& hours, int32_t& minutes, int32_t& secs);
// "hh:mm:ss" when there are hours, else "mm:ss".
std::wstring fFormatTime(float seconds);

// "win" 0, "osx" 1, "ios" 2, "and" 3; "win" for any other code.
const char* fPlatformName(int32_t platform);
// By the first letter: A/a 3, I/i 2, O/o 1, anything else 0.
int32_t fPlatformFromLetter(std::string_view text);

uint32_t fFloatBits(float value);

// Accessors of the renderer's vertex record.
void fSetVertexPosition(KS_VERTEX& vertex, float x, float y, float z);
void fSetVertexColor(KS_VERTEX& vertex, uint32_t argb);
void fSetVertexUV(KS_VERTEX& vertex, float u, float v);

// The point as a row vector times the 4×4 matrix m (16 floats, row by row, translation in the
// fourth row).
void fTransformPoint(float& x, float& y, float& z, const float* m);

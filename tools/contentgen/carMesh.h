// Building blocks of the cars and the garage: a small vector type, smooth curves through key
// points, a mesh builder that smooths normals within a crease angle, and cairo-painted textures.
#pragma once

#include "contentgen.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }

struct Uv {
    float s = 0, v = 0;   // v runs down the picture: 0 is the image's top row
};

// A smooth function of one variable through key points (x ascending), monotone between keys so
// that it never overshoots: a body line drawn through a few heights stays between them.
class Curve {
public:
    Curve() = default;
    Curve(std::vector<std::pair<float, float>> keys);
    float operator()(float x) const;

private:
    std::vector<float> xs, ys, slopes;
};

// Collects triangles by material and turns them into a GenModel. Corners that share a position
// get one vertex; each corner's normal averages the faces around its vertex that belong to the
// same smoothing class and bend less than the crease angle, so rounded panels shade smoothly and
// creases stay sharp. Degenerate triangles are dropped.
class MeshBuilder {
public:
    // Adds a material (and its group, named like it) and returns its index.
    int material(const std::string& name, const std::string& texture, const float diffuse[3],
                 const float emissive[3] = nullptr);
    // A triangle of `material`; smoothing class -1 means "the material's own class".
    void triangle(int material, Vec3 a, Vec3 b, Vec3 c, Uv ta, Uv tb, Uv tc, int smoothing = -1);
    // The same, wound so that its face points along `outward`.
    void triangleFacing(int material, Vec3 a, Vec3 b, Vec3 c, Uv ta, Uv tb, Uv tc, Vec3 outward,
                        int smoothing = -1);
    // Two triangles a-b-c and a-c-d.
    void quad(int material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Uv ta, Uv tb, Uv tc, Uv td, int smoothing = -1);
    int triangleCount() const { return int(faces.size()); }
    // Builds the model; `creaseDegrees` is the largest bend that is still shaded smoothly.
    GenModel build(float creaseDegrees) const;

private:
    struct Face {
        int material;
        int smoothing;
        Vec3 p[3];
        Uv uv[3];
    };
    std::vector<Face> faces;
    std::vector<GenMaterial> materials;
};

// ---- Textures ---------------------------------------------------------------------------------

struct Rgb {
    float r = 0, g = 0, b = 0;
};
inline Rgb mix(Rgb a, Rgb b, float t) { return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t)}; }
inline Rgb scaled(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

struct _cairo;
// A picture painted with cairo (antialiased shapes, gradients, text), turned into an RGB GenImage.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    _cairo* cr() { return context; }
    int width() const { return w; }
    int height() const { return h; }
    void color(Rgb c, float alpha = 1.0f);
    void fill(Rgb c);
    void rect(double x, double y, double width, double height, Rgb c, float alpha = 1.0f);
    void roundRect(double x, double y, double width, double height, double radius, Rgb c, float alpha = 1.0f);
    void circle(double x, double y, double radius, Rgb c, float alpha = 1.0f);
    void line(double x0, double y0, double x1, double y1, double width, Rgb c, float alpha = 1.0f);
    void verticalGradient(double x, double y, double width, double height, Rgb top, Rgb bottom);
    // Per-pixel brightness noise of +-amount (0..1), deterministic from `rng`.
    void noise(Rng& rng, float amount);
    // Centred on (x, y); `mirrored` flips it left to right, for a picture seen from behind.
    void text(const char* s, double x, double y, double size, Rgb c, bool bold = true, bool mirrored = false);
    GenImage image();

private:
    int w, h;
    struct _cairo_surface* surface;
    _cairo* context;
};

// Writes a texture as a BMP under base/ and returns its name as a material refers to it
// ("base/textures/cars/paint1.bmp"), or an empty string after a message when it cannot.
std::string writeTexture(const ContentContext& context, const std::string& relativeName, const GenImage& image);

// Curves, the smoothing mesh builder and the cairo canvas shared by the car and garage generators.
#include "carMesh.h"

#include "formats.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <tuple>

// ---- Curve (monotone cubic Hermite, Fritsch-Carlson) -----------------------------------------

Curve::Curve(std::vector<std::pair<float, float>> keys) {
    // Sorting the pairs puts the keys in ascending x (ties ordered by y), so callers may pass keys
    // in any order.
    std::sort(keys.begin(), keys.end());
    for (const auto& [x, y] : keys) {
        xs.push_back(x);
        ys.push_back(y);
    }
    // With fewer than two keys every slope stays zero and operator() returns the lone y, or 0 when
    // there are no keys.
    const size_t n = xs.size();
    slopes.assign(n, 0.0f);
    if (n < 2)
        return;
    std::vector<float> d(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        d[i] = (ys[i + 1] - ys[i]) / std::max(xs[i + 1] - xs[i], 1e-6f);
    // The end keys take the slope of their only segment.
    slopes[0] = d[0];
    slopes[n - 1] = d[n - 2];
    for (size_t i = 1; i + 1 < n; ++i)
        slopes[i] = (d[i - 1] * d[i] <= 0.0f) ? 0.0f : (d[i - 1] + d[i]) * 0.5f;
    for (size_t i = 0; i + 1 < n; ++i) {
        // A flat segment forces both of its end tangents to zero, so the curve stays exactly level
        // between equal heights.
        if (d[i] == 0.0f) {
            slopes[i] = slopes[i + 1] = 0.0f;
            continue;
        }
        // a and b are the end tangents relative to the secant; when they lie outside the circle of
        // radius 3, both are scaled back onto it, which keeps the segment monotone. Example:
        // secant 1 with tangents 3 and 3 gives s = 18 and t = 3/sqrt(18), about 0.707, so both
        // tangents become about 2.12.
        const float a = slopes[i] / d[i], b = slopes[i + 1] / d[i];
        const float s = a * a + b * b;
        if (s > 9.0f) {
            const float t = 3.0f / std::sqrt(s);
            slopes[i] = t * a * d[i];
            slopes[i + 1] = t * b * d[i];
        }
    }
}

float Curve::operator()(float x) const {
    if (xs.empty())
        return 0.0f;
    // Outside the key range the curve holds the end values instead of extrapolating.
    if (x <= xs.front())
        return ys.front();
    if (x >= xs.back())
        return ys.back();
    // upper_bound finds the first key beyond x, so i is the last key at or below x; the range
    // checks above keep i within 0..n-2 and make h positive.
    const size_t i = size_t(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) - 1;
    const float h = xs[i + 1] - xs[i];
    const float t = (x - xs[i]) / h;
    const float t2 = t * t, t3 = t2 * t;
    // This is the cubic Hermite basis on the normalised t, with tangents scaled by h. At t = 0.5
    // the weights are 0.5 on each height, +0.125h on the left tangent and -0.125h on the right.
    return (2 * t3 - 3 * t2 + 1) * ys[i] + (t3 - 2 * t2 + t) * h * slopes[i] + (-2 * t3 + 3 * t2) * ys[i + 1] +
           (t3 - t2) * h * slopes[i + 1];
}

// ---- MeshBuilder --------------------------------------------------------------------------------

int MeshBuilder::material(const std::string& name, const std::string& texture, const float diffuse[3],
                          const float emissive[3]) {
    GenMaterial m;
    // Names are cut to 31 characters, ambient is half the diffuse colour, and emissive is copied
    // only when a colour is given.
    m.name = name.substr(0, 31);
    m.texture = texture;
    for (int i = 0; i < 3; ++i) {
        m.diffuse[i] = diffuse[i];
        m.ambient[i] = diffuse[i] * 0.5f;
        if (emissive)
            m.emissive[i] = emissive[i];
    }
    materials.push_back(m);
    // The returned index is what triangle() expects as `material`, and build() makes group m from
    // material m.
    return int(materials.size()) - 1;
}

void MeshBuilder::triangle(int material, Vec3 a, Vec3 b, Vec3 c, Uv ta, Uv tb, Uv tc, int smoothing) {
    const Vec3 n = cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so near-zero-area triangles are
    // dropped here and build() never has to normalise a zero normal.
    if (length(n) < 1e-7f)
        return;
    // Without an explicit class a face smooths only with faces of its own material; an explicit
    // class equal to some material's index joins that material's faces.
    faces.push_back({material, smoothing < 0 ? material : smoothing, {a, b, c}, {ta, tb, tc}});
}

void MeshBuilder::triangleFacing(int material, Vec3 a, Vec3 b, Vec3 c, Uv ta, Uv tb, Uv tc, Vec3 outward,
                                 int smoothing) {
    // When the winding's normal points against `outward`, b and c swap together with their texture
    // coordinates; a normal at right angles to `outward` keeps the given order.
    if (dot(cross(b - a, c - a), outward) < 0.0f)
        triangle(material, a, c, b, ta, tc, tb, smoothing);
    else
        triangle(material, a, b, c, ta, tb, tc, smoothing);
}

void MeshBuilder::quad(int material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Uv ta, Uv tb, Uv tc, Uv td, int smoothing) {
    // The quad is split along the a-c diagonal, and either half is dropped on its own if it is
    // degenerate.
    triangle(material, a, b, c, ta, tb, tc, smoothing);
    triangle(material, a, c, d, ta, tc, td, smoothing);
}

GenModel MeshBuilder::build(float creaseDegrees) const {
    GenModel model;
    model.materials = materials;
    // One vertex per distinct position (to a micrometre of model units).
    std::map<std::tuple<long, long, long>, uint16_t> vertexOf;
    // Positions are rounded to 1e-5 units, so corners closer than that share one vertex even
    // across materials, which lets normals be averaged over neighbouring faces.
    auto key = [](Vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
    };
    std::vector<std::array<uint16_t, 3>> corners(faces.size());
    std::vector<Vec3> faceNormal(faces.size());
    std::vector<std::vector<size_t>> facesAt;
    for (size_t f = 0; f < faces.size(); ++f) {
        const Face& face = faces[f];
        faceNormal[f] = cross(face.p[1] - face.p[0], face.p[2] - face.p[0]);   // area-weighted
        for (int c = 0; c < 3; ++c) {
            // try_emplace inserts only a position not seen before and gives it the next vertex
            // index; facesAt grows in step with vertices, so both share that index.
            auto [it, added] = vertexOf.try_emplace(key(face.p[c]), uint16_t(model.vertices.size()));
            if (added) {
                model.vertices.push_back({face.p[c].x, face.p[c].y, face.p[c].z});
                facesAt.emplace_back();
            }
            corners[f][c] = it->second;
            facesAt[it->second].push_back(f);
        }
    }
    // Neighbours count as smooth when the cosine between their unit normals is at least this
    // value; 40 degrees gives about 0.766.
    const float cosCrease = std::cos(creaseDegrees * 3.14159265f / 180.0f);
    model.groups.resize(materials.size());
    for (size_t m = 0; m < materials.size(); ++m) {
        model.groups[m].name = materials[m].name;
        model.groups[m].material = int8_t(m);
    }
    for (size_t f = 0; f < faces.size(); ++f) {
        const Face& face = faces[f];
        // Normalising cannot divide by zero here, because triangle() rejected faces whose normal
        // is shorter than 1e-7.
        const Vec3 own = faceNormal[f] * (1.0f / length(faceNormal[f]));
        GenTriangle t{};
        for (int c = 0; c < 3; ++c) {
            Vec3 sum{};
            // facesAt lists every face touching this vertex, this face included, so the sum
            // normally contains the face's own normal; faces of another smoothing class are
            // skipped even when the angle is small.
            for (size_t g : facesAt[corners[f][c]]) {
                if (faces[g].smoothing != face.smoothing)
                    continue;
                const Vec3 other = faceNormal[g] * (1.0f / length(faceNormal[g]));
                if (dot(own, other) >= cosCrease)
                    sum = sum + faceNormal[g];
            }
            const float len = length(sum);
            // Opposing neighbours can cancel the sum, and the face's own normal is used then.
            const Vec3 n = len > 1e-9f ? sum * (1.0f / len) : own;
            t.v[c] = corners[f][c];
            t.normal[c][0] = n.x;
            t.normal[c][1] = n.y;
            t.normal[c][2] = n.z;
            t.s[c] = face.uv[c].s;
            t.t[c] = face.uv[c].v;
        }
        // Each material's group lists indices into model.triangles, stored as 16-bit values.
        model.groups[size_t(face.material)].triangles.push_back(uint16_t(model.triangles.size()));
        model.triangles.push_back(t);
    }
    // Groups without triangles would only cost a texture bind.
    std::vector<GenGroup> used;
    for (auto& g : model.groups)
        if (!g.triangles.empty())
            used.push_back(std::move(g));
    model.groups = std::move(used);
    return model;
}

// ---- Canvas -------------------------------------------------------------------------------------

Canvas::Canvas(int width, int height) : w(width), h(height) {
    // The RGB24 surface stores 4 bytes per pixel with the top byte unused, which noise() and
    // image() rely on when they read pixels directly.
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    context = cairo_create(surface);
}

Canvas::~Canvas() {
    // The context is destroyed before the surface it draws on; copying is deleted, so each pair is
    // destroyed once.
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

// The colour becomes cairo's current source, and an alpha below 1 blends with what is already
// painted.
void Canvas::color(Rgb c, float alpha) { cairo_set_source_rgba(context, c.r, c.g, c.b, alpha); }

void Canvas::fill(Rgb c) { rect(0, 0, w, h, c); }

void Canvas::rect(double x, double y, double width, double height, Rgb c, float alpha) {
    color(c, alpha);
    cairo_rectangle(context, x, y, width, height);
    cairo_fill(context);
}

void Canvas::roundRect(double x, double y, double width, double height, double radius, Rgb c, float alpha) {
    // Clamping the radius to half of each side keeps the corner arcs from crossing; a 3-wide slot
    // with radius 1.5 becomes a fully rounded bar.
    radius = std::min({radius, width * 0.5, height * 0.5});
    // A new sub-path stops the first arc from being joined by a line to any point left over from
    // earlier drawing.
    cairo_new_sub_path(context);
    cairo_arc(context, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(context, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(context, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(context, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(context);
    color(c, alpha);
    cairo_fill(context);
}

void Canvas::circle(double x, double y, double radius, Rgb c, float alpha) {
    cairo_new_sub_path(context);
    cairo_arc(context, x, y, radius, 0, 2 * M_PI);
    color(c, alpha);
    cairo_fill(context);
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Rgb c, float alpha) {
    cairo_move_to(context, x0, y0);
    cairo_line_to(context, x1, y1);
    cairo_set_line_width(context, width);
    color(c, alpha);
    cairo_stroke(context);
}

void Canvas::verticalGradient(double x, double y, double width, double height, Rgb top, Rgb bottom) {
    // The pattern runs only along y, so x plays no part. cairo_set_source takes its own reference,
    // which is why the pattern can be released right after the fill.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + height);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(context, x, y, width, height);
    cairo_set_source(context, p);
    cairo_fill(context);
    cairo_pattern_destroy(p);
}

void Canvas::noise(Rng& rng, float amount) {
    // Direct pixel access needs cairo's pending drawing flushed first, and mark_dirty afterwards
    // tells cairo the pixels changed outside it.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = data + y * stride + x * 4;
            // One factor per pixel scales all three channels, so brightness varies but hue stays;
            // with amount 0.025 a channel of 200 lands between 195 and 205. Pixels are visited in
            // row order, so the same rng state gives the same pattern.
            const float k = 1.0f + float(rng.range(-amount, amount));
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::clamp(float(p[c]) * k, 0.0f, 255.0f));
        }
    cairo_surface_mark_dirty(surface);
}

void Canvas::text(const char* s, double x, double y, double size, Rgb c, bool bold, bool mirrored) {
    cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, size);
    cairo_text_extents_t e;
    // Extents are measured before any mirroring; subtracting half the ink size and the bearings
    // centres the drawn glyphs, not the pen origin, on (x, y).
    cairo_text_extents(context, s, &e);
    cairo_save(context);
    // Scaling by -1 between two translations mirrors about the vertical line through x, so the
    // text stays centred on the same point; save and restore undo the transform for later drawing.
    if (mirrored) {
        cairo_translate(context, x, y);
        cairo_scale(context, -1, 1);
        cairo_translate(context, -x, -y);
    }
    cairo_move_to(context, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    color(c);
    cairo_show_text(context, s);
    cairo_restore(context);
}

GenImage Canvas::image() {
    cairo_surface_flush(surface);
    GenImage out(w, h, 3);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + y * stride + x * 4;   // B, G, R, unused (little-endian)
            uint8_t* o = out.at(x, y);
            // cairo stores B, G, R in memory order, so the channels are swapped into the R, G, B
            // order of the GenImage.
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
        }
    return out;
}

std::string writeTexture(const ContentContext& context, const std::string& relativeName, const GenImage& image) {
    // The file goes under context.base, but the returned name starts with "base/"; an empty string
    // tells the caller the write failed.
    if (!writeBmp(context.base + "/" + relativeName, image))
        return {};
    return "base/" + relativeName;
}

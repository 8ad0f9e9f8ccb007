/*
 * Renders a scene of parabolic reflectors, capped cylinders, oriented boxes and spheres by casting
 * parallel rays straight down the -z axis, with a grid of samples per pixel. render builds each
 * ray, intersect finds the nearest surface across every shape list (or, for a shadow ray, returns
 * at the first blocker it accepts), and shade lights that hit with sky and ground ambient, a
 * shadowed directional light and a highlight. Each pixel averages its hit samples, gamma-encodes
 * them and scales by the fraction of samples that hit, so edges get partial alpha and empty pixels
 * stay fully transparent.
 */
#include "dish_tracer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pictures {

namespace {

// Smallest ray parameter counted as a hit; roots at or below it lie behind or on the ray origin,
// which keeps a ray leaving a surface from hitting that same surface again.
constexpr double kEpsilon = 1e-6;

// Smallest root above kEpsilon of a t^2 + b t + c = 0 that `accept` likes.
template <typename Accept>
bool quadratic(double a, double b, double c, Accept accept, double &t)
{
    double roots[2];
    int count = 0;
    // A near-zero a makes the equation linear; for example, a ray parallel to a reflector's axis
    // has dx = dy = 0, so a = 0 and the only root is -c / b.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) < 1e-12)
            return false;
        roots[count++] = -c / b;
    } else {
        const double disc = b * b - 4.0 * a * c;
        if (disc < 0.0)
            return false;
        const double s = std::sqrt(disc);
        roots[0] = (-b - s) / (2.0 * a);
        roots[1] = (-b + s) / (2.0 * a);
        // Sorting lets the loop try the nearer root first; with a negative a the formula yields
        // them in descending order.
        if (roots[0] > roots[1])
            std::swap(roots[0], roots[1]);
        count = 2;
    }
    for (int i = 0; i < count; ++i) {
        if (roots[i] > kEpsilon && accept(roots[i])) {
            t = roots[i];
            return true;
        }
    }
    return false;
}

// Clamps to [0, 1] and applies gamma 1/2.2, so a linear 0.5 becomes about 186.
double toDisplay(double linear)
{
    return 255.0 * std::pow(std::clamp(linear, 0.0, 1.0), 1.0 / 2.2);
}

} // namespace

struct DishScene::Hit {
    // Starts at the largest double so the first candidate any shape offers passes take.
    double t = std::numeric_limits<double>::max();
    Vec3 point, normal, albedo;
    double gloss = 0.0;
};

bool DishScene::intersect(const Vec3 &o, const Vec3 &d, Hit &hit, bool shadowRay) const
{
    bool found = false;
    // take keeps a candidate only if it is nearer than the best so far across all four shape
    // lists, so whichever shape writes hit last holds the nearest surface.
    auto take = [&](double t) {
        if (t < hit.t) {
            hit.t = t;
            found = true;
            return true;
        }
        return false;
    };

    for (const Reflector &r : reflectors) {
        const Vec3 p = o - r.vertex;
        // Local frame of the reflector, with x and y across and z along the axis from the vertex;
        // the surface is x^2 + y^2 = 4 f z, and substituting the ray gives the quadratic below.
        const double x = p.dot(r.across1), y = p.dot(r.across2), z = p.dot(r.axis);
        const double dx = d.dot(r.across1), dy = d.dot(r.across2), dz = d.dot(r.axis);
        const double f4 = 4.0 * r.focal;
        double t;
        const bool ok = quadratic(
            dx * dx + dy * dy, 2.0 * (x * dx + y * dy) - f4 * dz, x * x + y * y - f4 * z,
            [&](double t) {
                // Only the part of the paraboloid within r.radius of the axis counts, which bounds
                // the dish at its rim.
                const double hx = x + t * dx, hy = y + t * dy;
                return hx * hx + hy * hy <= r.radius * r.radius;
            },
            t);
        if (!ok || !take(t))
            continue;
        if (shadowRay)
            return true;
        const double hx = x + t * dx, hy = y + t * dy;
        // The gradient of x^2 + y^2 - 4 f z is (2x, 2y, -4f); negated and halved it gives this
        // normal, pointing into the concave side.
        const Vec3 inner = (r.across1 * -hx + r.across2 * -hy + r.axis * (2.0 * r.focal)).normalized();
        hit.point = o + d * t;
        hit.gloss = 0.15;
        // A ray moving against the inner normal sees the concave face, which gets seams and a rim
        // highlight; otherwise it sees the back, drawn in the plain outside colour.
        if (inner.dot(d) < 0.0) {
            hit.normal = inner;
            // Panel seams: rings, and radial joints outside the innermost ring.
            const double radius = std::sqrt(hx * hx + hy * hy);
            const double ring = r.radius / r.rings;
            // Distance to the nearest ring boundary: with r.radius 10 and 4 rings, ring is 2.5,
            // and at radius 6 the nearest boundary is 5, giving a seam distance of 1.
            double seam = std::abs(radius - std::round(radius / ring) * ring);
            if (radius > ring * 0.9) {
                const double step = 2.0 * std::numbers::pi / r.spokes;
                const double angle = std::atan2(hy, hx);
                // Radius times the angular offset to the nearest spoke gives an arc length, so
                // radial joints keep about the same width at every radius.
                seam = std::min(seam, radius * std::abs(angle - std::round(angle / step) * step));
            }
            double shade = seam < 0.32 ? 0.82 : 1.0;
            if (radius > r.radius - 1.1)
                shade = 1.12;  // the rolled rim catches the light
            hit.albedo = r.inside * shade;
        } else {
            hit.normal = -inner;
            hit.albedo = r.outside;
        }
    }

    for (const Cylinder &c : cylinders) {
        if (shadowRay && !c.castsShadow)
            continue;
        const Vec3 axisVector = c.to - c.from;
        const double length = axisVector.length();
        const Vec3 a = axisVector * (1.0 / length);
        const Vec3 w = o - c.from;
        const double da = d.dot(a), wa = w.dot(a);
        double t = 0.0;
        Vec3 normal;
        // Squared distance from the infinite axis line equals radius squared; the accept test
        // keeps only hits whose axial position s lies within [0, length].
        bool ok = quadratic(
            d.dot(d) - da * da, 2.0 * (d.dot(w) - da * wa), w.dot(w) - wa * wa - c.radius * c.radius,
            [&](double t) {
                const double s = wa + t * da;
                return s >= 0.0 && s <= length;
            },
            t);
        if (ok) {
            const Vec3 q = o + d * t - c.from;
            normal = (q - a * q.dot(a)).normalized();
        }
        // End caps.
        for (int end = 0; end < 2; ++end) {
            const Vec3 centre = end == 0 ? c.from : c.to;
            const Vec3 n = end == 0 ? -a : a;
            const double denom = d.dot(n);
            if (std::abs(denom) < 1e-12)
                continue;
            const double tc = (centre - o).dot(n) / denom;
            if (tc <= kEpsilon || (ok && tc >= t))
                continue;
            const Vec3 q = o + d * tc - centre;
            if (q.dot(q) <= c.radius * c.radius) {
                t = tc;
                normal = n;
                ok = true;
            }
        }
        if (!ok || !take(t))
            continue;
        if (shadowRay)
            return true;
        hit.point = o + d * t;
        // The normal is turned to face the incoming ray, so a surface seen from inside is still
        // lit as a front face.
        hit.normal = normal.dot(d) > 0.0 ? -normal : normal;
        hit.albedo = c.albedo;
        hit.gloss = c.gloss;
    }

    for (const Box &b : boxes) {
        // Slab method: tNear is the latest entry and tFar the earliest exit over the three axes;
        // nearAxis and nearSign remember which face was entered, for the normal.
        double tNear = -std::numeric_limits<double>::max(), tFar = std::numeric_limits<double>::max();
        int nearAxis = 0;
        double nearSign = 1.0;
        bool miss = false;
        const Vec3 p = o - b.centre;
        for (int i = 0; i < 3 && !miss; ++i) {
            const double pi = p.dot(b.axes[i]), di = d.dot(b.axes[i]);
            // A ray parallel to a slab misses unless its origin already lies between that slab's
            // two faces.
            if (std::abs(di) < 1e-12) {
                if (std::abs(pi) > b.half[i])
                    miss = true;
                continue;
            }
            double t1 = (-b.half[i] - pi) / di, t2 = (b.half[i] - pi) / di;
            // With di > 0 the ray enters through the -half face, so the face normal points along
            // -axis; a swap means entry from the +half side.
            double sign = -1.0;
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1.0;
            }
            if (t1 > tNear) {
                tNear = t1;
                nearAxis = i;
                nearSign = sign;
            }
            tFar = std::min(tFar, t2);
            if (tNear > tFar)
                miss = true;
        }
        // tNear at or below kEpsilon also rejects boxes that contain the ray origin.
        if (miss || tNear <= kEpsilon || !take(tNear))
            continue;
        if (shadowRay)
            return true;
        hit.point = o + d * tNear;
        hit.normal = b.axes[nearAxis] * nearSign;
        hit.albedo = b.albedo;
        hit.gloss = b.gloss;
    }

    for (const Sphere &s : spheres) {
        const Vec3 w = o - s.centre;
        double t;
        if (!quadratic(d.dot(d), 2.0 * d.dot(w), w.dot(w) - s.radius * s.radius, [](double) { return true; }, t))
            continue;
        if (!take(t))
            continue;
        if (shadowRay)
            return true;
        hit.point = o + d * t;
        hit.normal = (hit.point - s.centre).normalized();
        hit.albedo = s.albedo;
        hit.gloss = s.gloss;
    }
    return found;
}

Vec3 DishScene::shade(const Hit &hit) const
{
    const Lighting &l = lighting;
    const Vec3 n = hit.normal;
    const Vec3 towards = l.towardsLight.normalized();
    double direct = std::max(0.0, n.dot(towards));
    if (direct > 0.0) {
        Hit blocker;
        // The shadow ray starts slightly off the surface, along both the normal and the light
        // direction, so it does not hit the point being shaded.
        if (intersect(hit.point + n * 0.05 + towards * 0.05, towards, blocker, true))
            direct = 0.0;
    }
    // Hemisphere ambient: a normal pointing up (+y) gets full sky and no ground, one pointing down
    // gets 0.2 sky and full ground.
    const Vec3 ambient = l.sky * (0.6 + 0.4 * n.y) + l.ground * (0.5 - 0.5 * n.y);
    Vec3 colour = hit.albedo.mul(ambient + l.light * direct);
    if (direct > 0.0) {
        // Half-vector between the light and +z, the direction back toward the viewer, since every
        // primary ray travels along -z.
        const Vec3 half = (towards + Vec3{0, 0, 1}).normalized();
        colour = colour + l.light * (hit.gloss * std::pow(std::max(0.0, n.dot(half)), 30.0));
    }
    return colour;
}

QImage DishScene::render(int width, int height, int samples) const
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const Vec3 down{0, 0, -1};
    const double far = 1e5;
    for (int row = 0; row < height; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int column = 0; column < width; ++column) {
            Vec3 sum;
            int hits = 0;
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    // Subpixel grid: with samples = 2, rays start at offsets 0.25 and 0.75 in each
                    // direction; y is negated so rows run downward in the image.
                    const Vec3 origin{column + (i + 0.5) / samples, -(row + (j + 0.5) / samples), far};
                    Hit hit;
                    if (intersect(origin, down, hit, false)) {
                        sum = sum + shade(hit);
                        ++hits;
                    }
                }
            }
            if (hits == 0) {
                line[column] = 0;
                continue;
            }
            // If 3 of 4 samples hit, cover is 0.75, alpha is 191 and each channel is scaled by
            // 0.75, as the premultiplied format expects.
            const double cover = static_cast<double>(hits) / (samples * samples);
            const Vec3 c = sum * (1.0 / hits);
            auto channel = [cover](double v) { return static_cast<int>(std::lround(toDisplay(v) * cover)); };
            line[column] = qRgba(channel(c.x), channel(c.y), channel(c.z), static_cast<int>(std::lround(255.0 * cover)));
        }
    }
    return image;
}

} // namespace pictures

// A small ray tracer for the telescope picture: parallel projection along -z, a handful
// of solids (the reflector paraboloid, cylinders, boxes, spheres), one directional light
// with shadows, plus sky light. Units are pixels: x to the right, y up, z towards the
// viewer; screen column = x, screen row = -y.
#pragma once

#include <QImage>

#include <cmath>
#include <vector>

namespace pictures {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    double dot(const Vec3 &o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3 &o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    Vec3 mul(const Vec3 &o) const { return {x * o.x, y * o.y, z * o.z}; }
    double length() const { return std::sqrt(dot(*this)); }
    Vec3 normalized() const { return *this * (1.0 / length()); }
};

// A paraboloidal reflector: vertex, unit axis (the pointing), two unit vectors across
// the aperture, focal length and rim radius. The inside carries panel seams.
struct Reflector {
    Vec3 vertex, axis, across1, across2;
    double focal = 1, radius = 1;
    Vec3 inside{0.8, 0.8, 0.8}, outside{0.5, 0.5, 0.5};
    int rings = 5;        // panel rings
    int spokes = 16;      // radial seams
};

struct Cylinder {
    Vec3 from, to;
    double radius = 1;
    Vec3 albedo{0.6, 0.6, 0.6};
    double gloss = 0.1;
    bool castsShadow = true;  // thin struts look cleaner without
};

struct Box {
    Vec3 centre, axes[3];  // unit axes
    double half[3] = {1, 1, 1};
    Vec3 albedo{0.6, 0.6, 0.6};
    double gloss = 0.05;
};

struct Sphere {
    Vec3 centre;
    double radius = 1;
    Vec3 albedo{0.6, 0.6, 0.6};
    double gloss = 0.2;
};

struct Lighting {
    Vec3 towardsLight{0.5, 0.6, 0.6};  // need not be unit length
    Vec3 light{0.6, 0.65, 0.8};        // linear
    Vec3 sky{0.07, 0.09, 0.16};        // from above
    Vec3 ground{0.02, 0.02, 0.03};     // from below
};

class DishScene {
public:
    std::vector<Reflector> reflectors;
    std::vector<Cylinder> cylinders;
    std::vector<Box> boxes;
    std::vector<Sphere> spheres;
    Lighting lighting;

    // Traces `samples` x `samples` rays per pixel and returns a premultiplied layer whose
    // alpha is the covered share of each pixel.
    QImage render(int width, int height, int samples) const;

private:
    struct Hit;
    bool intersect(const Vec3 &origin, const Vec3 &direction, Hit &hit, bool shadowRay) const;
    Vec3 shade(const Hit &hit) const;
};

} // namespace pictures

// The mesh edit behind dents: the near test, the moves and the bounds in one read of the vertex
// array, four vertices at a time in vector registers where the machine has them.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Mesh.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace od {

namespace {
static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are packed floats");

struct Extent {
    float lo[3] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                   std::numeric_limits<float>::infinity()};
    float hi[3] = {-std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity()};
    void Take(const Vector3& v) {
        const float f[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], f[i]);
            hi[i] = std::max(hi[i], f[i]);
        }
    }
};

// One vertex the plain way: the tail of the array, and machines without vector registers.
struct Single {
    float sx, sy, sz, cx, cy, cz, sqrRadius;
    float SqrDistance(const Vector3& v) const {
        const float dx = v.x * sx - cx, dy = v.y * sy - cy, dz = v.z * sz - cz;
        return dx * dx + dy * dy + dz * dz;
    }
};
}  // namespace

void Mesh::MoveNear(Vector3 scale, Vector3 center, float sqrRadius, void (*move)(void*, Vector3&, float),
                    void* context) {
    bounds_ = Bounds();
    ++version_;
    const std::size_t count = vertices_.size();
    if (count == 0) return;
    Vector3* data = vertices_.data();
    const Single one{scale.x, scale.y, scale.z, center.x, center.y, center.z, sqrRadius};
    Extent extent;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four vertices are twelve floats in three registers: a = x0 y0 z0 x1, b = y1 z1 x2 y2,
    // c = z2 x3 y3 z3. Shuffled into x, y and z for the distance test; taken as they lie for
    // the bounds, each lane holding its own component, sorted out once at the end.
#define OD_SH(a, b, c, d) _MM_SHUFFLE(d, c, b, a)
    const __m128 sx = _mm_set1_ps(scale.x), sy = _mm_set1_ps(scale.y), sz = _mm_set1_ps(scale.z);
    const __m128 cx = _mm_set1_ps(center.x), cy = _mm_set1_ps(center.y);
    const __m128 cz = _mm_set1_ps(center.z), r = _mm_set1_ps(sqrRadius);
    const __m128 inf = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 loA = inf, loB = inf, loC = inf;
    __m128 hiA = _mm_sub_ps(_mm_setzero_ps(), inf), hiB = hiA, hiC = hiA;
    auto* f = reinterpret_cast<float*>(data);
    for (; i + 4 <= count; i += 4, f += 12) {
        __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
        const __m128 x = _mm_shuffle_ps(_mm_shuffle_ps(a, a, OD_SH(0, 3, 0, 0)),
                                        _mm_shuffle_ps(b, c, OD_SH(2, 2, 1, 1)), OD_SH(0, 1, 0, 2));
        const __m128 y = _mm_shuffle_ps(_mm_shuffle_ps(a, b, OD_SH(1, 0, 0, 0)),
                                        _mm_shuffle_ps(b, c, OD_SH(3, 3, 2, 2)), OD_SH(0, 2, 0, 2));
        const __m128 z = _mm_shuffle_ps(_mm_shuffle_ps(a, b, OD_SH(2, 2, 1, 1)),
                                        _mm_shuffle_ps(c, c, OD_SH(0, 0, 3, 3)), OD_SH(0, 2, 0, 2));
        const __m128 dx = _mm_sub_ps(_mm_mul_ps(x, sx), cx);
        const __m128 dy = _mm_sub_ps(_mm_mul_ps(y, sy), cy);
        const __m128 dz = _mm_sub_ps(_mm_mul_ps(z, sz), cz);
        const __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)),
                                    _mm_mul_ps(dz, dz));
        if (int near = _mm_movemask_ps(_mm_cmplt_ps(d, r))) {
            float sqr[4];
            _mm_storeu_ps(sqr, d);
            for (int j = 0; j < 4; ++j)
                if (near & (1 << j)) move(context, data[i + static_cast<std::size_t>(j)], sqr[j]);
            a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
        }
        loA = _mm_min_ps(loA, a), loB = _mm_min_ps(loB, b), loC = _mm_min_ps(loC, c);
        hiA = _mm_max_ps(hiA, a), hiB = _mm_max_ps(hiB, b), hiC = _mm_max_ps(hiC, c);
    }
#undef OD_SH
    float lanes[2][12];
    _mm_storeu_ps(lanes[0], loA), _mm_storeu_ps(lanes[0] + 4, loB), _mm_storeu_ps(lanes[0] + 8, loC);
    _mm_storeu_ps(lanes[1], hiA), _mm_storeu_ps(lanes[1] + 4, hiB), _mm_storeu_ps(lanes[1] + 8, hiC);
    for (int k = 0; k < 12; ++k) {
        extent.lo[k % 3] = std::min(extent.lo[k % 3], lanes[0][k]);
        extent.hi[k % 3] = std::max(extent.hi[k % 3], lanes[1][k]);
    }
#endif
    for (; i < count; ++i) {
        if (const float sqr = one.SqrDistance(data[i]); sqr < sqrRadius) move(context, data[i], sqr);
        extent.Take(data[i]);
    }
    bounds_.SetMinMax({extent.lo[0], extent.lo[1], extent.lo[2]},
                      {extent.hi[0], extent.hi[1], extent.hi[2]});
}

}  // namespace od

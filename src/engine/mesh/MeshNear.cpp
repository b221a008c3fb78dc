// The mesh edit behind dents: the near test, the moves and the bounds in one read of the vertex
// array, four vertices at a time in vector registers where the machine has them, eight or
// sixteen where it has the wider ones (chosen when the program runs, so the build asks nothing
// of the machine).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/mesh/MeshNear.h"
#include "platform/Mesh.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#include <immintrin.h>
#define OD_MESH_WIDE 1
#endif
#endif

namespace od {

namespace {
static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are packed floats");

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Extent {
    float lo[3] = {kInf, kInf, kInf};
    float hi[3] = {-kInf, -kInf, -kInf};
    // The vertices first[which[k]] for k < count; the six bounds stay in registers meanwhile.
    void Take(const Vector3* first, const std::int32_t* which, int count) {
        float lx = lo[0], ly = lo[1], lz = lo[2], hx = hi[0], hy = hi[1], hz = hi[2];
        for (int k = 0; k < count; ++k) {
            const Vector3 v = first[which[k]];
            lx = std::min(lx, v.x), ly = std::min(ly, v.y), lz = std::min(lz, v.z);
            hx = std::max(hx, v.x), hy = std::max(hy, v.y), hz = std::max(hz, v.z);
        }
        lo[0] = lx, lo[1] = ly, lo[2] = lz, hi[0] = hx, hi[1] = hy, hi[2] = hz;
    }
};

// One vertex the plain way: the tail of the array, the near ones, machines without vector
// registers.
struct Single {
    float sx, sy, sz, cx, cy, cz, sqrRadius;
    float SqrDistance(const Vector3& v) const {
        const float dx = v.x * sx - cx, dy = v.y * sy - cy, dz = v.z * sz - cz;
        return dx * dx + dy * dy + dz * dz;
    }
};

// Vertices per block: their near ones are noted on the stack, then moved while the block is
// still in the cache.
constexpr int kBlock = 1024;

// A pass whose registers each hold one axis, x, y and z, in all their lanes.
constexpr int kByAxis = 0;

// The bounds so far, lane by lane as the registers hold them (four lanes used, eight or
// sixteen).
struct Lanes {
    static constexpr int kWidth = 16;
    alignas(64) float lo[3][kWidth];
    alignas(64) float hi[3][kWidth];
    Lanes() {
        std::fill(&lo[0][0], &lo[0][0] + 3 * kWidth, kInf);
        std::fill(&hi[0][0], &hi[0][0] + 3 * kWidth, -kInf);
    }
    // `stride`: the floats between the first lanes of two registers that hold the floats as
    // they lie, or kByAxis (unused lanes hold no bound, so their axis does not matter).
    void FoldInto(Extent& extent, int stride) const {
        for (int reg = 0; reg < 3; ++reg) {
            for (int lane = 0; lane < kWidth; ++lane) {
                const int axis = stride == kByAxis ? reg : (reg * stride + lane % stride) % 3;
                extent.lo[axis] = std::min(extent.lo[axis], lo[reg][lane]);
                extent.hi[axis] = std::max(extent.hi[axis], hi[reg][lane]);
            }
        }
    }
};

// One vertex at a time: the tail of the array, and machines without vector registers. The
// near ones are noted from `offset` on, with their d²; returns how many. `lo` and `hi` hold
// the bounds of x, y and z side by side.
int NoteNear1(const float* f, int count, int offset, const Single& q, float* lo, float* hi,
              std::int32_t* near, float* sqr) {
    int noted = 0;
    for (int at = 0; at < count; ++at, f += 3) {
        const float d = q.SqrDistance({f[0], f[1], f[2]});
        if (d < q.sqrRadius) {
            near[noted] = offset + at;
            sqr[noted++] = d;
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], f[axis]);
            hi[axis] = std::max(hi[axis], f[axis]);
        }
    }
    return noted;
}

#if defined(__SSE2__)
// Four vertices are twelve floats in three registers: a = x0 y0 z0 x1, b = y1 z1 x2 y2,
// c = z2 x3 y3 z3. Shuffled into x, y and z for the distance test; taken as they lie for the
// bounds, each lane holding its own component, sorted out once at the end.
//
// The pass has no branch: the near vertices of a block are noted (and their lanes left out of
// the bounds), then the caller moves them and takes them into the bounds one by one while the
// block is still in the cache. Near vertices can lie scattered through the array, and a branch
// on each group would then be mispredicted about as often as it is taken.
#define OD_SH(a, b, c, d) _MM_SHUFFLE(d, c, b, a)

// Asks for the cache line 8 KiB ahead of `f`. The processor's own prefetcher stops at each
// 4 KiB page and starts again only after the first misses there, so a pass over a vertex array
// that is not in the cache (a fresh copy, a mesh not touched for a while) reads about a fifth
// faster this way. The address is only a hint: past the end of the array it is never read.
inline void Ahead(const float* f, int floats = 0) {
    constexpr std::uintptr_t kAhead = 8192;
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(f) + kAhead +
                                               sizeof(float) * static_cast<unsigned>(floats)),
                 _MM_HINT_T0);
}

// For each mask of four near flags, the lanes that are set, packed to the front, and how many.
struct LaneTable {
    alignas(16) std::int32_t lanes[16][4];
    int count[16];
};
constexpr LaneTable MakeLaneTable() {
    LaneTable t{};
    for (int mask = 0; mask < 16; ++mask) {
        int n = 0;
        for (int lane = 0; lane < 4; ++lane)
            if (mask & (1 << lane)) t.lanes[mask][n++] = lane;
        t.count[mask] = n;
    }
    return t;
}
constexpr LaneTable kLaneTable = MakeLaneTable();

// Notes the offsets of the near ones among four vertices at `offset` and their d² (all four
// stored, only the near ones counted); returns how many.
inline int Note(int mask, int offset, __m128 d, std::int32_t* near, float* sqr) {
    const std::int32_t* which = kLaneTable.lanes[mask];
    const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(which));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(near),
                     _mm_add_epi32(_mm_set1_epi32(offset), lanes));
    alignas(16) float all[4];
    _mm_store_ps(all, d);
    for (int k = 0; k < 4; ++k)
        sqr[k] = all[which[k]];
    return kLaneTable.count[mask];
}

// Four vertices at a time: `count` vertices (a multiple of four) from `f`; the offsets of the
// near ones go to `near` and their d² to `sqr`, their number is returned.
int NoteNear4(const float* f, int count, const Single& q, Lanes& bounds, std::int32_t* near,
              float* sqr) {
    const __m128 sx = _mm_set1_ps(q.sx), sy = _mm_set1_ps(q.sy), sz = _mm_set1_ps(q.sz);
    const __m128 cx = _mm_set1_ps(q.cx), cy = _mm_set1_ps(q.cy), cz = _mm_set1_ps(q.cz);
    const __m128 r = _mm_set1_ps(q.sqrRadius);
    __m128 loA = _mm_load_ps(bounds.lo[0]), loB = _mm_load_ps(bounds.lo[1]);
    __m128 loC = _mm_load_ps(bounds.lo[2]), hiA = _mm_load_ps(bounds.hi[0]);
    __m128 hiB = _mm_load_ps(bounds.hi[1]), hiC = _mm_load_ps(bounds.hi[2]);
    int noted = 0;
    for (int at = 0; at < count; at += 4, f += 12) {
        Ahead(f);  // a line every 48 bytes, so each line at least once
        const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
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
        const __m128 isNear = _mm_cmplt_ps(d, r);
        noted += Note(_mm_movemask_ps(isNear), at, d, near + noted, sqr + noted);
        // A lane of all ones is not a number, and min and max then keep the bound: a near
        // vertex enters the bounds where it ends up.
        const __m128 keptA = _mm_or_ps(a, _mm_shuffle_ps(isNear, isNear, OD_SH(0, 0, 0, 1)));
        const __m128 keptB = _mm_or_ps(b, _mm_shuffle_ps(isNear, isNear, OD_SH(1, 1, 2, 2)));
        const __m128 keptC = _mm_or_ps(c, _mm_shuffle_ps(isNear, isNear, OD_SH(2, 3, 3, 3)));
        loA = _mm_min_ps(keptA, loA), loB = _mm_min_ps(keptB, loB), loC = _mm_min_ps(keptC, loC);
        hiA = _mm_max_ps(keptA, hiA), hiB = _mm_max_ps(keptB, hiB), hiC = _mm_max_ps(keptC, hiC);
    }
    _mm_store_ps(bounds.lo[0], loA), _mm_store_ps(bounds.lo[1], loB);
    _mm_store_ps(bounds.lo[2], loC), _mm_store_ps(bounds.hi[0], hiA);
    _mm_store_ps(bounds.hi[1], hiB), _mm_store_ps(bounds.hi[2], hiC);
    return noted;
}

#if defined(OD_MESH_WIDE)
// Note for the wider passes: the d² are packed in the register.
__attribute__((target("avx2"))) inline int Note8(int mask, int offset, __m128 d,
                                                std::int32_t* near, float* sqr) {
    const __m128i lanes =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kLaneTable.lanes[mask]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(near),
                     _mm_add_epi32(_mm_set1_epi32(offset), lanes));
    _mm_storeu_ps(sqr, _mm_permutevar_ps(d, lanes));
    return kLaneTable.count[mask];
}

// The same, eight vertices at a time (`count` a multiple of eight). The registers hold the 24
// floats as they lie; x, y and z are blended together from the three and put in order with one
// permute each, and the near flags go back to the floats' places the same way.
__attribute__((target("avx2"))) int NoteNear8(const float* f, int count, const Single& q,
                                              Lanes& bounds, std::int32_t* near, float* sqr) {
    const __m256 sx = _mm256_set1_ps(q.sx), sy = _mm256_set1_ps(q.sy), sz = _mm256_set1_ps(q.sz);
    const __m256 cx = _mm256_set1_ps(q.cx), cy = _mm256_set1_ps(q.cy), cz = _mm256_set1_ps(q.cz);
    const __m256 r = _mm256_set1_ps(q.sqrRadius);
    const __m256i xOrder = _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5);
    const __m256i yOrder = _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6);
    const __m256i zOrder = _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7);
    const __m256i ofA = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2);  // the vertex of each float
    const __m256i ofB = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5);
    const __m256i ofC = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    __m256 loA = _mm256_load_ps(bounds.lo[0]), loB = _mm256_load_ps(bounds.lo[1]);
    __m256 loC = _mm256_load_ps(bounds.lo[2]), hiA = _mm256_load_ps(bounds.hi[0]);
    __m256 hiB = _mm256_load_ps(bounds.hi[1]), hiC = _mm256_load_ps(bounds.hi[2]);
    int noted = 0;
    for (int at = 0; at < count; at += 8, f += 24) {
        Ahead(f), Ahead(f, 16);  // 96 bytes a step
        const __m256 a = _mm256_loadu_ps(f), b = _mm256_loadu_ps(f + 8);
        const __m256 c = _mm256_loadu_ps(f + 16);
        const __m256 x = _mm256_permutevar8x32_ps(
            _mm256_blend_ps(_mm256_blend_ps(a, b, 0x92), c, 0x24), xOrder);
        const __m256 y = _mm256_permutevar8x32_ps(
            _mm256_blend_ps(_mm256_blend_ps(a, b, 0x24), c, 0x49), yOrder);
        const __m256 z = _mm256_permutevar8x32_ps(
            _mm256_blend_ps(_mm256_blend_ps(a, b, 0x49), c, 0x92), zOrder);
        const __m256 dx = _mm256_sub_ps(_mm256_mul_ps(x, sx), cx);
        const __m256 dy = _mm256_sub_ps(_mm256_mul_ps(y, sy), cy);
        const __m256 dz = _mm256_sub_ps(_mm256_mul_ps(z, sz), cz);
        const __m256 d = _mm256_add_ps(
            _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz));
        const __m256 isNear = _mm256_cmp_ps(d, r, _CMP_LT_OQ);
        const int mask = _mm256_movemask_ps(isNear);
        noted += Note8(mask & 15, at, _mm256_castps256_ps128(d), near + noted, sqr + noted);
        noted += Note8(mask >> 4, at + 4, _mm256_extractf128_ps(d, 1), near + noted, sqr + noted);
        const __m256 keptA = _mm256_or_ps(a, _mm256_permutevar8x32_ps(isNear, ofA));
        const __m256 keptB = _mm256_or_ps(b, _mm256_permutevar8x32_ps(isNear, ofB));
        const __m256 keptC = _mm256_or_ps(c, _mm256_permutevar8x32_ps(isNear, ofC));
        loA = _mm256_min_ps(keptA, loA), loB = _mm256_min_ps(keptB, loB);
        loC = _mm256_min_ps(keptC, loC), hiA = _mm256_max_ps(keptA, hiA);
        hiB = _mm256_max_ps(keptB, hiB), hiC = _mm256_max_ps(keptC, hiC);
    }
    _mm256_store_ps(bounds.lo[0], loA), _mm256_store_ps(bounds.lo[1], loB);
    _mm256_store_ps(bounds.lo[2], loC), _mm256_store_ps(bounds.hi[0], hiA);
    _mm256_store_ps(bounds.hi[1], hiB), _mm256_store_ps(bounds.hi[2], hiC);
    return noted;
}

// Sixteen vertices at a time (`count` a multiple of sixteen), with the widest registers and
// their mask registers: x, y and z are gathered out of the three registers with two two-source
// permutes each, so the bounds are kept axis by axis and the near lanes are simply masked out
// of them; the near offsets and d² are packed in a register and stored whole, counted by the
// mask.
__attribute__((target("avx512f"))) int NoteNear16(const float* f, int count, const Single& q,
                                                  Lanes& bounds, std::int32_t* near, float* sqr) {
    const __m512 sx = _mm512_set1_ps(q.sx), sy = _mm512_set1_ps(q.sy), sz = _mm512_set1_ps(q.sz);
    const __m512 cx = _mm512_set1_ps(q.cx), cy = _mm512_set1_ps(q.cy), cz = _mm512_set1_ps(q.cz);
    const __m512 r = _mm512_set1_ps(q.sqrRadius);
    // First the components that lie in the first two registers (floats 0 to 31), then the
    // rest from the third (16 and up there stands for the third register's floats).
    const __m512i xFirst = _mm512_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0, 0, 0, 0, 0);
    const __m512i yFirst = _mm512_setr_epi32(1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 0, 0, 0, 0, 0);
    const __m512i zFirst = _mm512_setr_epi32(2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 0, 0, 0, 0, 0, 0);
    const __m512i xLast = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 20, 23, 26, 29);
    const __m512i yLast = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 21, 24, 27, 30);
    const __m512i zLast = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 19, 22, 25, 28, 31);
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512 loX = _mm512_load_ps(bounds.lo[0]), loY = _mm512_load_ps(bounds.lo[1]);
    __m512 loZ = _mm512_load_ps(bounds.lo[2]), hiX = _mm512_load_ps(bounds.hi[0]);
    __m512 hiY = _mm512_load_ps(bounds.hi[1]), hiZ = _mm512_load_ps(bounds.hi[2]);
    int noted = 0;
    for (int at = 0; at < count; at += 16, f += 48) {
        Ahead(f), Ahead(f, 16), Ahead(f, 32);  // three lines a step
        const __m512 a = _mm512_loadu_ps(f), b = _mm512_loadu_ps(f + 16);
        const __m512 c = _mm512_loadu_ps(f + 32);
        const __m512 x = _mm512_permutex2var_ps(_mm512_permutex2var_ps(a, xFirst, b), xLast, c);
        const __m512 y = _mm512_permutex2var_ps(_mm512_permutex2var_ps(a, yFirst, b), yLast, c);
        const __m512 z = _mm512_permutex2var_ps(_mm512_permutex2var_ps(a, zFirst, b), zLast, c);
        // Rounded step by step as the other passes do, so every pass finds the same d².
        const __m512 dx = _mm512_sub_ps(_mm512_mul_ps(x, sx), cx);
        const __m512 dy = _mm512_sub_ps(_mm512_mul_ps(y, sy), cy);
        const __m512 dz = _mm512_sub_ps(_mm512_mul_ps(z, sz), cz);
        const __m512 d = _mm512_add_ps(
            _mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy)), _mm512_mul_ps(dz, dz));
        const __mmask16 isNear = _mm512_cmp_ps_mask(d, r, _CMP_LT_OQ);
        _mm512_storeu_si512(near + noted, _mm512_maskz_compress_epi32(
                                              isNear, _mm512_add_epi32(lanes, _mm512_set1_epi32(at))));
        _mm512_storeu_ps(sqr + noted, _mm512_maskz_compress_ps(isNear, d));
        noted += __builtin_popcount(isNear);
        // A near vertex enters the bounds where it ends up.
        const __mmask16 kept = static_cast<__mmask16>(~isNear);
        loX = _mm512_mask_min_ps(loX, kept, loX, x), loY = _mm512_mask_min_ps(loY, kept, loY, y);
        loZ = _mm512_mask_min_ps(loZ, kept, loZ, z), hiX = _mm512_mask_max_ps(hiX, kept, hiX, x);
        hiY = _mm512_mask_max_ps(hiY, kept, hiY, y), hiZ = _mm512_mask_max_ps(hiZ, kept, hiZ, z);
    }
    _mm512_store_ps(bounds.lo[0], loX), _mm512_store_ps(bounds.lo[1], loY);
    _mm512_store_ps(bounds.lo[2], loZ), _mm512_store_ps(bounds.hi[0], hiX);
    _mm512_store_ps(bounds.hi[1], hiY), _mm512_store_ps(bounds.hi[2], hiZ);
    return noted;
}
#endif
#undef OD_SH

#endif  // __SSE2__

using NoteNear = int (*)(const float*, int, const Single&, Lanes&, std::int32_t*, float*);

#if !defined(__SSE2__)
int NoteNearPlain(const float* f, int count, const Single& q, Lanes& bounds, std::int32_t* near,
                  float* sqr) {
    return NoteNear1(f, count, 0, q, bounds.lo[0], bounds.hi[0], near, sqr);  // lanes 0 to 2
}
#endif

struct Pass {
    int width;   // vertices per step
    NoteNear note;
    int stride;  // of the bounds' lanes, see Lanes::FoldInto
};

#if defined(OD_MESH_WIDE)
// Asked of the processor itself, the first time a mesh is edited: the compiler's own check
// would run its set-up in every start of the program.
struct WideRegisters {
    bool eight = false, sixteen = false;
};
WideRegisters AskForWideRegisters() {
    WideRegisters wide;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return wide;
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    (void)high;
    // Which registers the system keeps across switches: the 8-wide ones, then also the mask
    // registers and both halves of the 16-wide ones.
    if ((low & 0x6) != 0x6 || !__get_cpuid_count(7, 0, &a, &b, &c, &d)) return wide;
    wide.eight = (b & bit_AVX2) != 0;
    wide.sixteen = (low & 0xe6) == 0xe6 && (b & bit_AVX512F) != 0;
    return wide;
}
#endif

// What this machine can take, widest first.
std::vector<Pass> Passes() {
    std::vector<Pass> passes;
#if defined(OD_MESH_WIDE)
    const WideRegisters wide = AskForWideRegisters();
    if (wide.sixteen) passes.push_back({16, &NoteNear16, kByAxis});
    if (wide.eight) passes.push_back({8, &NoteNear8, 8});
#endif
#if defined(__SSE2__)
    passes.push_back({4, &NoteNear4, 4});
#else
    passes.push_back({1, &NoteNearPlain, 4});
#endif
    return passes;
}

Pass& Current() {
    static Pass pass = Passes().front();
    return pass;
}

}  // namespace

namespace engine {

std::vector<int> NearPassWidths() {
    std::vector<int> widths;
    for (const Pass& p : Passes())
        widths.push_back(p.width);
    return widths;
}

int UseNearPass(int width) {
    const int before = Current().width;
    for (const Pass& p : Passes())
        if (p.width == width) Current() = p;
    return before;
}

}  // namespace engine

void Mesh::MoveNear(Vector3 scale, Vector3 center, float sqrRadius, MovesFn moves, void* context) {
    bounds_ = Bounds();
    ++version_;
    const std::size_t count = vertices_.size();
    if (count == 0) return;
    const Pass pass = Current();
    Vector3* data = vertices_.data();
    const Single one{scale.x, scale.y, scale.z, center.x, center.y, center.z, sqrRadius};
    Lanes lanes;
    Extent extent;
    // A pass stores a whole register of offsets and d² past the last near one.
    std::int32_t near[kBlock + 16];
    float sqr[kBlock + 16];
    for (std::size_t i = 0; i < count;) {
        const int block = static_cast<int>(std::min<std::size_t>(kBlock, count - i));
        const int stepped = block - block % pass.width;
        Vector3* first = data + i;
        const auto* f = reinterpret_cast<const float*>(first);
        int noted = pass.note(f, stepped, one, lanes, near, sqr);
        noted += NoteNear1(f + 3 * stepped, block - stepped, stepped, one, extent.lo, extent.hi,
                           near + noted, sqr + noted);
        if (noted > 0) {
            moves(context, first, near, sqr, noted);
            extent.Take(first, near, noted);
        }
        i += static_cast<std::size_t>(block);
    }
    lanes.FoldInto(extent, pass.stride);
    bounds_.SetMinMax({extent.lo[0], extent.lo[1], extent.lo[2]},
                      {extent.hi[0], extent.hi[1], extent.hi[2]});
}

}  // namespace od

/*
 * Recovers rows from the raw bytes of a SQLite file by walking its index b-tree pages.
 * ReadIndexRows works out the page layout, walks down from the root, then sweeps the pages that
 * are not free. Both passes share one visited set and one Budget, so a page walked in the first is
 * not walked again in the second. Each cell goes through ReadPayload, which joins its overflow
 * pages, and then DecodeRecord, which splits it into fields. A Cursor's ok flag stays false once
 * cleared, so several reads can be made before one check.
 */
#include "engine/store/PageSalvage.h"

#include <bit>
#include <optional>
#include <unordered_set>

#include "platform/Portable.h"

namespace od {
namespace {

constexpr std::size_t kFileHeaderSize = 100;
constexpr unsigned char kInteriorIndexPage = 2;
constexpr unsigned char kLeafIndexPage = 10;

// A read position in untrusted bytes; any read past the end clears ok and yields zeros.
struct Cursor {
    std::string_view bytes;
    std::size_t at = 0;
    bool ok = true;
};

bool Has(Cursor& c, std::size_t count) {
    // Comparing count with what is left, after checking that at is in range, keeps a huge count or
    // offset from wrapping round and passing.
    c.ok = c.ok && c.at <= c.bytes.size() && count <= c.bytes.size() - c.at;
    return c.ok;
}

std::uint64_t ReadBig(Cursor& c, std::size_t width) {
    if (!Has(c, width)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | static_cast<unsigned char>(c.bytes[c.at + i]);
    }
    c.at += width;
    return value;
}

// Eight bytes give seven bits each, high bits first, and a ninth gives all eight, making 64. The
// bytes 0x81 0x00 read as 128. At the end of the data ReadBig yields zero, which ends the loop
// with ok cleared.
std::uint64_t ReadVarint(Cursor& c) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        const auto byte = static_cast<std::uint8_t>(ReadBig(c, 1));
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return value;
    }
    return (value << 8) | ReadBig(c, 1);
}

std::string_view Take(Cursor& c, std::size_t count) {
    if (!Has(c, count)) return {};
    const std::string_view taken = c.bytes.substr(c.at, count);
    c.at += count;
    return taken;
}

struct Layout {
    std::string_view file;
    std::size_t pageSize = 0;
    std::size_t usable = 0;  // page size less the bytes reserved at each page's end
    std::uint32_t pageCount = 0;
};

// The usable bytes of a page; empty when the file does not reach it.
std::string_view PageOf(const Layout& layout, std::uint32_t number) {
    // Page numbers start at 1; a zero would make the subtraction below wrap.
    if (number == 0 || number > layout.pageCount) return {};
    return layout.file.substr((number - 1) * layout.pageSize, layout.usable);
}

std::optional<Layout> LayoutOf(std::string_view file) {
    if (file.size() < kFileHeaderSize ||
        file.substr(0, 16) != std::string_view("SQLite format 3\0", 16)) {
        return std::nullopt;
    }
    Cursor header{file, 16};
    std::size_t pageSize = ReadBig(header, 2);
    // The two-byte field cannot hold 65536, so the format writes it as 1.
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || !std::has_single_bit(pageSize)) return std::nullopt;
    const std::size_t reserved = static_cast<unsigned char>(file[20]);
    // This leaves more than 480 usable bytes, so the subtractions in ReadPayload's size formulas
    // cannot go below zero.
    if (reserved >= pageSize - 480) return std::nullopt;
    // The page count comes from the file's real length, so a page cut short at the end is not
    // counted.
    return Layout{file, pageSize, pageSize - reserved,
                  static_cast<std::uint32_t>(file.size() / pageSize)};
}

// A record is a header of type codes followed by the values, so two cursors advance over the same
// bytes. In 03 01 11 05 61 62 the header takes three bytes, code 1 reads the integer 5, and code
// 0x11 (17) means text of (17 - 12) / 2 = 2 bytes, "ab". One unreadable field rejects the whole
// row.
std::optional<StoredRow> DecodeRecord(std::string_view record) {
    Cursor header{record};
    const std::uint64_t headerSize = ReadVarint(header);
    if (!header.ok || headerSize > record.size()) return std::nullopt;
    Cursor body{record, headerSize};
    StoredRow row;
    while (header.ok && header.at < headerSize) {
        const std::uint64_t serial = ReadVarint(header);
        StoredField field;
        if (serial == 0) {
            field.type = SQLITE_NULL;
        } else if (serial <= 6) {
            constexpr std::size_t kWidths[] = {0, 1, 2, 3, 4, 6, 8};
            const std::size_t width = kWidths[serial];
            const std::uint64_t raw = ReadBig(body, width);
            // A stored byte 0xff leaves 56 unused bits; shifting left and back right by 56 gives
            // -1.
            const int unused = 64 - static_cast<int>(8 * width);
            field.type = SQLITE_INTEGER;
            // Sign-extend from the stored width.
            field.integer = unused == 0 ? static_cast<std::int64_t>(raw)
                                        : static_cast<std::int64_t>(raw << unused) >> unused;
        } else if (serial == 7) {
            field.type = SQLITE_FLOAT;
            field.real = BitCast<double>(ReadBig(body, 8));
        } else if (serial == 8 || serial == 9) {
            // These two codes carry the value themselves and take no bytes from the body.
            field.type = SQLITE_INTEGER;
            field.integer = serial == 9 ? 1 : 0;
        } else if (serial >= 12) {
            field.type = serial % 2 == 0 ? SQLITE_BLOB : SQLITE_TEXT;
            field.bytes = std::string(Take(body, (serial - 12) / 2));
        } else {
            // Codes 10 and 11 have no value form in a stored record.
            return std::nullopt;
        }
        if (!body.ok) return std::nullopt;
        row.push_back(std::move(field));
    }
    if (!header.ok) return std::nullopt;
    return row;
}

// What one salvage has used up so far.
struct Budget {
    std::unordered_set<std::uint32_t> overflowPages;  // every page taken by some chain
    std::size_t rows = 0;
    std::size_t cells = 0;
    std::size_t bytes = 0;
    bool cut = false;

    // Counts cells before they are decoded, so a file full of unreadable cells still reaches a
    // limit. Once cut is set it stays set and ends both passes.
    bool Look() {
        cut = cut || ++cells > SalvageLimits::kCells;
        return !cut;
    }

    bool Spend(std::size_t size) {
        // bytes never exceeds kBytes, so the subtraction cannot wrap; ReadPayload relies on the
        // same rule.
        if (rows >= SalvageLimits::kRows || size > SalvageLimits::kBytes - bytes) {
            cut = true;
            return false;
        }
        ++rows;
        bytes += size;
        return true;
    }
};

// The payload of one cell whose size varint starts at the reader, with any overflow pages.
std::optional<std::string> ReadPayload(const Layout& layout, Cursor& cell, Budget& budget) {
    const std::uint64_t size = ReadVarint(cell);
    if (!cell.ok) return std::nullopt;
    const std::size_t u = layout.usable;
    // The most and the least an index cell keeps in its own page. With 4096 usable bytes they are
    // 1002 and 489.
    const std::size_t most = (u - 12) * 64 / 255 - 23;
    const std::size_t least = (u - 12) * 32 / 255 - 23;
    // If the page ends too soon, Take returns nothing and the empty payload is turned down by
    // DecodeRecord.
    if (size <= most) return std::string(Take(cell, size));
    // A size larger than all the pages together is damage to this cell alone, so it is skipped
    // without setting cut.
    if (size > std::uint64_t(layout.pageCount) * u) return std::nullopt;
    if (size > SalvageLimits::kBytes - budget.bytes) {
        budget.cut = true;
        return std::nullopt;
    }

    // The local part is chosen so that the overflow pages come out full where possible. With 4096
    // usable bytes, a payload of 5000 gives 489 + 4511 % 4092 = 908, which fits under 1002 and
    // leaves exactly one page of 4092. A payload of 2000 gives 2000, too much, so 489 stay local.
    const std::size_t spill = least + (size - least) % (u - 4);
    const std::size_t local = spill <= most ? spill : least;
    std::string payload(Take(cell, local));
    auto next = static_cast<std::uint32_t>(ReadBig(cell, 4));
    if (!cell.ok) return std::nullopt;
    // Pages go to the first chain that reaches them: cells that share a chain, and chains that
    // loop, end there instead of being read over and over.
    while (payload.size() < size) {
        const std::string_view page = PageOf(layout, next);
        if (page.empty() || !budget.overflowPages.insert(next).second) return std::nullopt;
        Cursor overflow{page};
        next = static_cast<std::uint32_t>(ReadBig(overflow, 4));
        // The first four bytes of an overflow page name the next one; the last page is read only
        // as far as the payload needs.
        payload += Take(overflow, std::min<std::size_t>(u - 4, size - payload.size()));
        if (!overflow.ok) return std::nullopt;
    }
    return payload;
}

// Reads the cells of the index pages from the given one down, skipping pages seen before.
void ReadTree(const Layout& layout, std::uint32_t top, std::unordered_set<std::uint32_t>& visited,
              Budget& budget, std::vector<StoredRow>& rows) {
    // An explicit stack keeps the depth of a damaged tree off the call stack.
    std::vector<std::uint32_t> pending = {top};
    while (!pending.empty() && !budget.cut) {
        const std::uint32_t number = pending.back();
        pending.pop_back();
        const std::string_view page = PageOf(layout, number);
        if (page.empty() || budget.overflowPages.count(number) != 0 ||
            !visited.insert(number).second) {
            continue;
        }

        // Page 1 starts with the file header, so its b-tree header comes after those 100 bytes.
        Cursor header{page, number == 1 ? kFileHeaderSize : 0};
        const auto type = static_cast<unsigned char>(ReadBig(header, 1));
        if (type != kInteriorIndexPage && type != kLeafIndexPage) continue;
        ReadBig(header, 2);  // first free block
        const std::uint64_t cells = ReadBig(header, 2);
        ReadBig(header, 3);  // content start, fragmented bytes
        if (type == kInteriorIndexPage) {
            pending.push_back(static_cast<std::uint32_t>(ReadBig(header, 4)));
        }
        if (!header.ok) continue;

        for (std::uint64_t i = 0; i < cells && budget.Look(); ++i) {
            // The cell pointers follow the page header, which is 8 bytes on a leaf and 12 on an
            // interior page, so a leaf's third pointer is at offset 12.
            Cursor pointer{page, header.at + 2 * i};
            Cursor cell{page, ReadBig(pointer, 2)};
            if (!pointer.ok) break;
            if (type == kInteriorIndexPage) {
                // An interior cell of an index tree holds a child page number and a row of its
                // own. The child is queued first, so it is still visited when the row cannot be
                // read.
                pending.push_back(static_cast<std::uint32_t>(ReadBig(cell, 4)));
            }
            if (!cell.ok) continue;
            const std::optional<std::string> payload = ReadPayload(layout, cell, budget);
            if (!payload) continue;
            std::optional<StoredRow> row = DecodeRecord(*payload);
            if (row && budget.Spend(payload->size())) rows.push_back(std::move(*row));
            if (budget.cut) return;
        }
    }
}

// The pages on the file's free list, as far as the list can be followed.
std::unordered_set<std::uint32_t> FreePages(const Layout& layout) {
    // Free pages may still hold deleted rows, which the sweep would otherwise bring back. Each
    // trunk page names the next trunk, then a count and that many free pages. A repeated trunk
    // ends the walk, and so does the closing zero, which PageOf refuses.
    std::unordered_set<std::uint32_t> free;
    Cursor header{layout.file, 32};
    auto trunk = static_cast<std::uint32_t>(ReadBig(header, 4));
    while (header.ok && free.insert(trunk).second) {
        const std::string_view page = PageOf(layout, trunk);
        if (page.empty()) break;
        Cursor list{page};
        trunk = static_cast<std::uint32_t>(ReadBig(list, 4));
        const std::uint64_t leaves = ReadBig(list, 4);
        for (std::uint64_t i = 0; i < leaves && list.ok; ++i) {
            free.insert(static_cast<std::uint32_t>(ReadBig(list, 4)));
        }
    }
    return free;
}

}  // namespace

SalvagedRows ReadIndexRows(std::string_view file, std::uint32_t rootPage) {
    SalvagedRows salvaged;
    if (file.size() > SalvageLimits::kFileBytes) {
        salvaged.cut = true;
        return salvaged;
    }
    const std::optional<Layout> layout = LayoutOf(file);
    // A file without a usable header gives no rows, with cut left false because no limit was met.
    if (!layout) return salvaged;
    std::unordered_set<std::uint32_t> visited;
    Budget budget;
    ReadTree(*layout, rootPage, visited, budget, salvaged.rows);
    // Pages whose parent is lost are still in the file; the table is its only index b-tree, so
    // every index page that is not free belongs to it.
    const std::unordered_set<std::uint32_t> free = FreePages(*layout);
    // Page 1 is the root of the schema table, so the sweep starts at 2. Rows arrive in the order
    // pages are walked, not sorted by key.
    for (std::uint32_t number = 2; number <= layout->pageCount && !budget.cut; ++number) {
        if (free.count(number) == 0) ReadTree(*layout, number, visited, budget, salvaged.rows);
    }
    salvaged.cut = budget.cut;
    return salvaged;
}

}  // namespace od

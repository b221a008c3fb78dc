// crafted_store make chain|cycle|self FILE: writes a settings file made to exhaust a reader:
//   chain  a root page SQLite cannot read, and thousands of cells on pages without a parent,
//          all claiming the same long overflow chain;
//   cycle  the same, with an overflow chain that loops back on itself after a few pages;
//   self   a root page whose children are itself, its cells on an overflow page that names
//          itself as the next one.
// crafted_store open DIR: opens the data folder as the game does and prints what it said.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr std::size_t kPage = 512;
constexpr std::size_t kLeast = (kPage - 12) * 32 / 255 - 23;  // local bytes of a spilled cell

using Bytes = std::vector<std::uint8_t>;

void PutBig(Bytes& b, std::size_t at, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        b[at + i] = static_cast<std::uint8_t>(value);
}

Bytes Varint(std::uint64_t value) {
    Bytes out;
    do {
        out.insert(out.begin(), static_cast<std::uint8_t>(value & 0x7f));
        value >>= 7;
    } while (value != 0);
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        out[i] |= 0x80;
    return out;
}

// A record of text fields; the last one `tail` bytes long, of which only what the cell keeps
// locally is written here.
Bytes Record(const std::vector<std::string>& texts, std::size_t tail) {
    Bytes header, body;
    for (const std::string& t : texts) {
        const Bytes serial = Varint(13 + 2 * t.size());
        header.insert(header.end(), serial.begin(), serial.end());
        body.insert(body.end(), t.begin(), t.end());
    }
    const Bytes serial = Varint(13 + 2 * tail);
    header.insert(header.end(), serial.begin(), serial.end());
    Bytes record = Varint(header.size() + 1);
    record.insert(record.end(), header.begin(), header.end());
    record.insert(record.end(), body.begin(), body.end());
    record.resize(record.size() + tail, 'x');
    return record;
}

// One index cell that claims `overflowPages` pages of overflow starting at `firstOverflow`.
Bytes SpilledCell(int n, std::size_t overflowPages, std::uint32_t firstOverflow) {
    const std::string key = "k" + std::to_string(10000 + n);
    const std::size_t size = kLeast + overflowPages * (kPage - 4);
    // The value's length is in the record's header, so the header's size depends on it.
    std::size_t tail = size - Record({key, "string"}, 0).size();
    Bytes record = Record({key, "string"}, tail);
    tail -= record.size() - size;
    record = Record({key, "string"}, tail);
    record.resize(kLeast);  // the rest is on the overflow pages
    Bytes cell = Varint(size);
    cell.insert(cell.end(), record.begin(), record.end());
    cell.resize(cell.size() + 4);
    PutBig(cell, cell.size() - 4, firstOverflow, 4);
    return cell;
}

// Lays cells out on a page from its end; interior pages get their children first.
void FillIndexPage(Bytes& file, std::uint32_t number, std::uint8_t type,
                   const std::vector<Bytes>& cells, std::uint32_t child) {
    const std::size_t base = (number - 1) * kPage;
    const std::size_t headerSize = type == 2 ? 12 : 8;
    std::size_t end = kPage;
    file[base] = type;
    PutBig(file, base + 3, cells.size(), 2);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Bytes cell = cells[i];
        if (type == 2) {
            Bytes withChild(4);
            PutBig(withChild, 0, child, 4);
            cell.insert(cell.begin(), withChild.begin(), withChild.end());
        }
        end -= cell.size();
        std::memcpy(&file[base + end], cell.data(), cell.size());
        PutBig(file, base + headerSize + 2 * i, end, 2);
    }
    PutBig(file, base + 5, end, 2);
    if (type == 2) PutBig(file, base + 8, child, 4);
}

void Overflow(Bytes& file, std::uint32_t number, std::uint32_t next) {
    const std::size_t base = (number - 1) * kPage;
    PutBig(file, base, next, 4);
    std::memset(&file[base + 4], 'x', kPage - 4);
}

Bytes Header(std::uint32_t pages) {
    Bytes file(pages * kPage, 0);
    std::memcpy(file.data(), "SQLite format 3", 16);
    PutBig(file, 16, kPage, 2);
    file[18] = 1;
    file[19] = 1;
    file[21] = 64;
    file[22] = 32;
    file[23] = 32;
    PutBig(file, 24, 1, 4);  // change counter
    PutBig(file, 28, pages, 4);
    PutBig(file, 40, 1, 4);  // schema cookie
    PutBig(file, 44, 4, 4);  // schema format
    PutBig(file, 56, 1, 4);  // UTF-8
    PutBig(file, 92, 1, 4);
    PutBig(file, 96, 3045000, 4);
    // Page 1: the schema, one table row naming page 2 as the settings table.
    const std::string sql(od::kSettingsSchema);
    Bytes header = {0, 23, 29, 29, 1};
    const Bytes sqlSerial = Varint(13 + 2 * sql.size());
    header.insert(header.end(), sqlSerial.begin(), sqlSerial.end());
    header[0] = static_cast<std::uint8_t>(header.size());
    Bytes record = header;
    for (const char* t : {"table", "settings", "settings"})
        record.insert(record.end(), t, t + std::strlen(t));
    record.push_back(2);
    record.insert(record.end(), sql.begin(), sql.end());
    Bytes cell = Varint(record.size());
    cell.push_back(1);  // rowid
    cell.insert(cell.end(), record.begin(), record.end());
    const std::size_t at = kPage - cell.size();
    std::memcpy(&file[at], cell.data(), cell.size());
    file[100] = 13;
    PutBig(file, 103, 1, 2);
    PutBig(file, 105, at, 2);
    PutBig(file, 108, at, 2);
    return file;
}

// Page 2, the root, left blank so SQLite cannot read it; leaves without a parent after it, every
// cell claiming `claimed` overflow pages from the chain of `chain` pages that follows them, which
// ends or loops back to its first page.
Bytes OrphanLeaves(std::uint32_t chain, std::size_t claimed, bool loops) {
    constexpr std::uint32_t kLeaves = 600, kCellsPerLeaf = 10;
    const std::uint32_t first = 3 + kLeaves;
    Bytes file = Header(first + chain - 1);
    int n = 0;
    for (std::uint32_t page = 3; page < first; ++page) {
        std::vector<Bytes> cells;
        for (std::uint32_t i = 0; i < kCellsPerLeaf; ++i)
            cells.push_back(SpilledCell(n++, claimed, first));
        FillIndexPage(file, page, 10, cells, 0);
    }
    for (std::uint32_t page = first; page < first + chain; ++page) {
        const bool last = page + 1 == first + chain;
        Overflow(file, page, !last ? page + 1 : loops ? first : 0);
    }
    return file;
}

Bytes Make(const std::string& kind) {
    if (kind == "chain") return OrphanLeaves(300, 300, false);
    if (kind == "cycle") return OrphanLeaves(10, 500, true);
    if (kind == "self") {
        Bytes file = Header(3);
        std::vector<Bytes> cells;
        for (int i = 0; i < 8; ++i)
            cells.push_back(SpilledCell(i, 100000, 3));
        FillIndexPage(file, 2, 2, cells, 2);
        Overflow(file, 3, 3);
        return file;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "make" && argc == 4) {
        const Bytes file = Make(argv[2]);
        if (file.empty()) return 2;
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        return out ? 0 : 1;
    }
    if (what == "open" && argc == 3) {
        od::OpenResult opened = od::SettingsStore::Open(argv[2]);
        for (const std::string& notice : opened.notices)
            std::cout << notice << "\n";
        if (!opened.store) {
            std::cout << opened.error << "\n";
            return 1;
        }
        std::cout << opened.store->Entries().size() << " entries\n";
        return 0;
    }
    std::cerr << "usage: crafted_store make chain|cycle|self FILE | open DIR\n";
    return 2;
}

// SPDX-License-Identifier: Apache-2.0
// One well-formed box of every type the box details decode, with the parent
// and handler it is read under: the hostile-input tests cut and spoil them,
// and the fuzz target's seed corpus is made from them.
#pragma once
#include <string>
#include <vector>

#include "tests/fields/FieldsFixture.h"

namespace fixture {

// The bytes of a box are not enough to decode it: the same four letters can mean different layouts
// in different places, so each box travels with the context it has to be read in.
struct CRAFTED_BOX {
    // Four-letter type of the enclosing box, such as stsd for a sample entry. It points to a
    // string literal, so copies of the struct stay valid.
    const char* pszParent;
    // Handler type of the track around the box. It tells video from sound where the parent is the
    // same: avc1 and mp4a both stand under stsd, one with vide and the other with soun.
    const char* pszHandler;
    // The complete box with its header. A std::string keeps the zero bytes that most boxes
    // contain.
    std::string strBox;
};

// The boxes are built anew on each call and returned by value, so a caller can shorten or
// overwrite them without spoiling another caller's. The lengths and counts inside the payloads are
// written by hand and must be kept in step with the data after them.
inline std::vector<CRAFTED_BOX> CraftedBoxes()
{
    // The 36-byte identity matrix of mvhd and tkhd. The first two ones are 16.16 fixed point,
    // while the last is 2.30, hence 0x40000000.
    const std::string m = U32(0x00010000) + Zeros(12) + U32(0x00010000) + Zeros(12) + U32(0x40000000);
    // Key IDs are 16 bytes long in both pssh and tenc.
    const std::string kid(16, '\x5a');
    // A visual sample entry: 78 fixed bytes, then the child boxes. The picture is 176 by 144, and
    // 0x480000 is 72 dpi in 16.16.
    auto visual = [](const char* t, const std::string& strChildren) {
        // The compressor name is a fixed 32-byte field: a length byte, 4 letters and 27 zeros. A
        // longer name needs fewer zeros, or the fields after it shift.
        return Box(t, Zeros(6) + U16(1) + Zeros(16) + U16(176) + U16(144) + U32(0x480000) + U32(0x480000) +
                          Zeros(4) + U16(1) + U8(4) + "name" + Zeros(27) + U16(24) + U16(0xffff) + strChildren);
    };
    // A sound sample entry: 28 fixed bytes, then strRest. With v 1 or 2, strRest must begin with
    // the extra fields of that version, before any child box.
    auto audio = [](const char* t, uint16_t v, const std::string& strRest) {
        // The sample rate is 16.16 fixed point, so 8000 Hz goes into the upper half.
        return Box(t, Zeros(6) + U16(1) + U16(v) + Zeros(6) + U16(2) + U16(16) + U16(0) + U16(0) +
                          U32(8000u << 16) + strRest);
    };
    // Nested descriptors, each a tag, a length and its data. Tag 4 holds 13 bytes of its own and
    // tag 5 with 2 + 2, which makes 17. Tag 3 holds 3 bytes, then 2 + 17 for tag 4 and 2 + 1 for
    // tag 6, which makes 25. Adding a byte inside means raising each length around it.
    std::string esds = FullBox("esds", 0, 0, U8(3) + U8(25) + U16(1) + U8(0) + U8(4) + U8(17) + U8(0x40) +
                                                 U8(0x15) + U24(0) + U32(1) + U32(1) + U8(5) + U8(2) + "\x15\x88" +
                                                 U8(6) + U8(1) + U8(2));
    // One parameter set of 4 bytes and one of 2. The first contains a zero byte, so its length is
    // passed explicitly; from a plain literal the string would end after two bytes and no longer
    // match U16(4). The four bytes at the end belong to the record because the profile is 100.
    std::string avcC = Box("avcC", U8(1) + U8(100) + U8(0) + U8(30) + U8(0xff) + U8(0xe1) + U16(4) + std::string("\x67\x64\x00\x1e", 4) +
                                       U8(1) + U16(2) + "\x68\xee" + U8(0xfd) + U8(0xf8) + U8(0xf8) + U8(0));
    // Two arrays follow the fixed part: the first with one unit of 2 bytes, the second with two
    // units of 1 byte each, so both loops of a decoder take more than one turn.
    std::string hvcC = Box("hvcC", U8(1) + U8(1) + U32(0x60000000) + Zeros(6) + U8(90) + U16(0xf000) + U8(0xfc) +
                                       U8(0xfd) + U8(0xf8) + U8(0xf8) + U16(0) + U8(0x0f) + U8(2) + U8(0xa0) +
                                       U16(1) + U16(2) + "\x40\x01" + U8(0xa1) + U16(2) + U16(1) + "\x42" + U16(1) +
                                       "\x43");
    // Several types come in versions 0 and 1, as the latter widens fields to 64 bits. Some values
    // are chosen for their edge: 0xfffff800 in ctts is -2048 when read as signed, and the second
    // co64 offset is just past 32 bits. The stz2 row packs five 4-bit sizes into 3 bytes, 1 to 5
    // with half a byte unused. In trun, flags 0xf05 announce two single fields and four for each
    // sample, so two samples need the eight numbers 1 to 8. Strings with a zero inside need an
    // explicit length.
    std::vector<CRAFTED_BOX> arr = {
        {"", "", Box("ftyp", "isom" + U32(512) + "isomiso2avc1mp41")},
        {"", "", Box("styp", "msdh" + U32(0) + "msdhmsix")},
        {"moov", "", FullBox("mvhd", 0, 0, U32(1) + U32(2) + U32(1000) + U32(5000) + U32(0x10000) + U16(0x100) +
                                               Zeros(10) + m + Zeros(24) + U32(3))},
        {"moov", "", FullBox("mvhd", 1, 0, U64(1) + U64(2) + U32(1000) + U64(5000) + U32(0x10000) + U16(0x100) +
                                               Zeros(10) + m + Zeros(24) + U32(3))},
        {"trak", "vide", FullBox("tkhd", 0, 3, U32(0) + U32(0) + U32(1) + Zeros(4) + U32(1000) + Zeros(8) + U16(0) +
                                                   U16(0) + U16(0) + Zeros(2) + m + U32(176 << 16) + U32(144 << 16))},
        {"trak", "soun", FullBox("tkhd", 1, 3, U64(0) + U64(0) + U32(2) + Zeros(4) + U64(1000) + Zeros(8) + U16(0) +
                                                   U16(1) + U16(0x100) + Zeros(2) + m + U32(0) + U32(0))},
        {"mdia", "vide", FullBox("mdhd", 0, 0, U32(0) + U32(0) + U32(10240) + U32(10240) + U16(0x55c4) + U16(0))},
        {"mdia", "soun", FullBox("mdhd", 1, 0, U64(0) + U64(0) + U32(8000) + U64(8000) + U16(0x15c7) + U16(0))},
        {"mdia", "vide", FullBox("hdlr", 0, 0, U32(0) + "vide" + Zeros(12) + std::string("Video\0", 6))},
        {"mdia", "soun", FullBox("hdlr", 0, 0, "mhlr" + std::string("soun") + Zeros(12) + "\x05Sound")},
        {"minf", "vide", FullBox("vmhd", 0, 1, U16(0) + U16(0) + U16(0) + U16(0))},
        {"minf", "soun", FullBox("smhd", 0, 0, U16(0) + U16(0))},
        {"dinf", "vide", FullBox("dref", 0, 0, U32(1) + FullBox("url ", 0, 1))},
        {"dref", "vide", FullBox("url ", 0, 0, std::string("http://x/\0", 10))},
        {"dref", "vide", FullBox("urn ", 0, 0, std::string("urn:a\0loc\0", 10))},
        {"edts", "vide", FullBox("elst", 0, 0, U32(2) + U32(500) + U32(0xffffffff) + U32(0x10000) + U32(500) +
                                                   U32(0) + U32(0x10000))},
        {"edts", "vide", FullBox("elst", 1, 0, U32(1) + U64(500) + U64(1024) + U32(0x10000))},
        {"udta", "", FullBox("meta", 0, 0, FullBox("hdlr", 0, 0, U32(0) + "mdir" + Zeros(13)))},
        {"", "", Box("uuid", std::string(16, '\x11') + "data")},
        {"", "", Box("free", Zeros(8))},
        {"", "", Box("skip", Zeros(4))},
        {"", "", Box("mdat", std::string("\x00\x00\x80\x5a", 4))},
        {"stbl", "vide", FullBox("stts", 0, 0, U32(2) + U32(4) + U32(2048) + U32(1) + U32(1024))},
        {"stbl", "vide", FullBox("ctts", 1, 0, U32(2) + U32(1) + U32(2048) + U32(1) + U32(0xfffff800))},
        {"stbl", "vide", FullBox("stss", 0, 0, U32(5) + U32(1) + U32(4) + U32(7) + U32(9) + U32(12))},
        {"stbl", "vide", FullBox("stsc", 0, 0, U32(2) + U32(1) + U32(2) + U32(1) + U32(2) + U32(1) + U32(1))},
        {"stbl", "vide", FullBox("stsz", 0, 0, U32(0) + U32(5) + U32(100) + U32(90) + U32(80) + U32(70) + U32(60))},
        {"stbl", "soun", FullBox("stz2", 0, 0, U24(0) + U8(4) + U32(5) + "\x12\x34\x50")},
        {"stbl", "vide", FullBox("stco", 0, 0, U32(2) + U32(48) + U32(4096))},
        {"stbl", "vide", FullBox("co64", 0, 0, U32(2) + U64(48) + U64(0x100000000ull))},
        {"stbl", "soun", FullBox("sgpd", 1, 0, "roll" + U32(2) + U32(1) + U16(0xffff))},
        {"stbl", "soun", FullBox("sgpd", 1, 0, "abcd" + U32(0) + U32(2) + U32(1) + "x" + U32(2) + "yz")},
        {"stbl", "soun", FullBox("sbgp", 1, 0, "roll" + U32(0) + U32(1) + U32(9) + U32(1))},
        {"stbl", "vide", FullBox("stsd", 0, 0, U32(1) + visual("avc1", avcC))},
        {"stsd", "vide", visual("avc1", avcC + Box("pasp", U32(1) + U32(1)))},
        {"stsd", "vide", visual("hvc1", hvcC)},
        {"stsd", "vide", visual("s263", Box("d263", "FFMP" + U8(0) + U8(10) + U8(0)))},
        {"stsd", "vide", visual("encv", Box("sinf", Box("frma", "avc1")))},
        {"stsd", "soun", audio("mp4a", 0, esds)},
        {"stsd", "soun", audio("mp4a", 1, U32(1024) + U32(0) + U32(0) + U32(2) + Box("wave", Box("frma", "mp4a")))},
        {"stsd", "soun", audio("lpcm", 2, U32(72) + U64(0x40f7700000000000ull) + U32(1) + U32(0x7f000000) + U32(24) +
                                              U32(12) + U32(3) + U32(1))},
        {"stsd", "soun", audio("samr", 0, Box("damr", "FFMP" + U8(0) + U16(0x81ff) + U8(0) + U8(1)))},
        {"stsd", "soun", audio("enca", 0, esds)},
        {"s263", "vide", Box("d263", "FFMP" + U8(0) + U8(10) + U8(0))},
        {"samr", "soun", Box("damr", "FFMP" + U8(0) + U16(0x81ff) + U8(0) + U8(1))},
        {"avc1", "vide", Box("pasp", U32(4) + U32(3))},
        {"avc1", "vide", Box("btrt", U32(0) + U32(50000) + U32(40000))},
        {"avc1", "vide", Box("colr", "nclx" + U16(1) + U16(1) + U16(1) + U8(0))},
        {"avc1", "vide", avcC},
        {"hvc1", "vide", hvcC},
        {"mp4a", "soun", esds},
        {"moov", "", FullBox("iods", 0, 0, U8(0x10) + U8(13) + U16(0x004f) + U8(0xff) + U8(0xff) + U8(0x29) +
                                               U8(0x15) + U8(0xff) + U8(0x0e) + U8(4) + U32(1))},
        {"mvex", "", FullBox("mehd", 1, 0, U64(10240))},
        {"mvex", "", FullBox("trex", 0, 0, U32(1) + U32(1) + U32(0) + U32(0) + U32(0x01010000))},
        {"moof", "", FullBox("mfhd", 0, 0, U32(1))},
        {"traf", "", FullBox("tfhd", 0, 0x02003b, U32(1) + U64(0) + U32(1) + U32(2048) + U32(100) + U32(0))},
        {"traf", "", FullBox("tfdt", 1, 0, U64(0))},
        {"traf", "", FullBox("trun", 1, 0xf05, U32(2) + U32(228) + U32(0x02000000) + U32(1) + U32(2) + U32(3) +
                                                   U32(4) + U32(5) + U32(6) + U32(7) + U32(8))},
        {"", "", FullBox("sidx", 0, 0, U32(1) + U32(1000) + U32(0) + U32(0) + U16(0) + U16(2) + U32(100) + U32(1000) +
                                           U32(0x90000000) + U32(200) + U32(1000) + U32(0x90000000))},
        {"", "", FullBox("emsg", 0, 0, std::string("urn:x\0v\0", 8) + U32(1000) + U32(0) + U32(10) + U32(1) + "msg")},
        {"", "", FullBox("emsg", 1, 0, U32(1000) + U64(0) + U32(10) + U32(1) + std::string("urn:x\0v\0", 8) + "msg")},
        {"moov", "", FullBox("pssh", 1, 0, std::string(16, '\x42') + U32(2) + kid + kid + U32(2) + "ab")},
        {"schi", "vide", FullBox("tenc", 1, 0, U8(0) + U8(0x19) + U8(1) + U8(0) + kid + U8(8) + U64(7))},
        {"stbl", "vide", FullBox("saiz", 0, 1, "cenc" + U32(0) + U8(0) + U32(3) + U8(16) + U8(22) + U8(16))},
        {"stbl", "vide", FullBox("saio", 1, 0, U32(1) + U64(4096))},
        {"stbl", "vide", FullBox("senc", 0, 2, U32(2) + U64(0) + U16(1) + U16(5) + U32(100) + U64(1) + U16(2) +
                                                   U16(5) + U32(10) + U16(5) + U32(20))},
        {"sinf", "vide", Box("frma", "avc1")},
        {"sinf", "vide", FullBox("schm", 0, 1, "cenc" + U32(0x10000) + std::string("u\0", 2))},
        {"ilst", "", Box("\xa9nam", Box("data", U32(1) + U32(0) + "title"))},
        {"ilst", "", Box("trkn", Box("data", U32(0) + U32(0) + U16(0) + U16(3) + U16(12) + U16(0)))},
        {"ilst", "", Box("----", FullBox("mean", 0, 0, "com.apple.iTunes") + FullBox("name", 0, 0, "n") +
                                     Box("data", U32(1) + U32(0) + "v"))},
        {"trkn", "", Box("data", U32(0) + U32(0) + U16(0) + U16(3) + U16(12) + U16(0))},
        {"----", "", FullBox("mean", 0, 0, "com.apple.iTunes")},
    };
    return arr;
}

}  // namespace fixture

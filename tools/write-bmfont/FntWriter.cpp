/*
 * Prints a font description as text lines: the general facts and the page first, then the
 * characters and the kerning pairs, each list led by its count. Both lists are sorted as copies,
 * which leaves the caller's font untouched.
 */
#include "tools/write-bmfont/FntWriter.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace content {

namespace {

// Quoted values end at the next quote, so a quote inside a name cannot be written.
std::string quotable(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

void writeChar(std::ostringstream& out, const FntWriter::Char& c) {
    // The cast makes the id print as a number; C++20 deletes the stream operator for char32_t. The
    // value 15 sets all four channel bits.
    out << "char id=" << static_cast<unsigned long>(c.id) << " x=" << c.x << " y=" << c.y
        << " width=" << c.width << " height=" << c.height << " xoffset=" << c.xOffset
        << " yoffset=" << c.yOffset << " xadvance=" << c.xAdvance << " page=0 chnl=15\n";
}

void writeKerning(std::ostringstream& out, const FntWriter::Kerning& k) {
    out << "kerning first=" << static_cast<unsigned long>(k.first)
        << " second=" << static_cast<unsigned long>(k.second) << " amount=" << k.amount << "\n";
}

}  // namespace

std::string FntWriter::write(const Font& font) {
    std::vector<Char> chars = font.chars;
    std::sort(chars.begin(), chars.end(), [](const Char& a, const Char& b) { return a.id < b.id; });
    std::vector<Kerning> kernings = font.kernings;
    // The second character decides only between equal firsts: (65, 86) comes before (65, 87), and
    // both before (66, 65).
    std::sort(kernings.begin(), kernings.end(), [](const Kerning& a, const Kerning& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    std::ostringstream out;
    // A global locale with digit grouping could write 1024 as 1,024; the classic one has no
    // grouping.
    out.imbue(std::locale::classic());
    out << "info face=\"" << quotable(font.face) << "\" size=" << font.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
        << " padding=0,0,0,0 spacing=" << font.spacing << "," << font.spacing
        << " outline=" << font.outline << "\n";
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base
        << " scaleW=" << font.pageWidth << " scaleH=" << font.pageHeight
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    out << "page id=0 file=\"" << quotable(font.pageFile) << "\"\n";
    out << "chars count=" << chars.size() << "\n";
    for (const Char& c : chars) {
        writeChar(out, c);
    }
    // An empty list still gets its count line, with 0.
    out << "kernings count=" << kernings.size() << "\n";
    for (const Kerning& k : kernings) {
        writeKerning(out, k);
    }
    return out.str();
}

}  // namespace content

// The font mapper: which face each family gets, and how requested heights become cells.
#include "platform/host/family_choices.h"
#include "platform/host/host.h"
#include "platform/win16.h"
#include "resources/font_families.h"
#include "tests/support/printers.h"
#include "tests/unit/gdi_canvas.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

HFONT MakeFont(int height, BYTE pitch_and_family, int weight = FW_NORMAL, BYTE italic = 0,
               LPCSTR face = "Any") {
    return CreateFont(height, 0, 0, 0, weight, italic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch_and_family, face);
}

// Selects a font into a memory context for as long as it lives.
class FontContext {
  public:
    explicit FontContext(HFONT font) : dc_(CreateCompatibleDC(0)), font_(font) {
        SelectObject(dc_, font_);
    }
    ~FontContext() {
        DeleteDC(dc_);
        DeleteObject(font_);
    }
    HDC dc() const { return dc_; }
    HFONT font() const { return font_; }
    TEXTMETRIC Metrics() const {
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        return tm;
    }
    std::string Face() const {
        char face[64] = "";
        GetTextFace(dc_, sizeof face, face);
        return face;
    }
    int Width(const char* text) const {
        return LOWORD(GetTextExtent(dc_, text, static_cast<int>(std::strlen(text))));
    }

  private:
    HDC dc_;
    HFONT font_;
};

std::string FaceOf(BYTE family) {
    return FontContext(MakeFont(18, family | VARIABLE_PITCH)).Face();
}

// The program's families (Roman, Swiss, Modern, Script and Decorative) give five different
// faces; "Any" is the default, the same as Swiss.
TEST(GdiFontMapper, FamiliesGiveDifferentFaces) {
    std::map<std::string, std::string> face_of;
    for (const FontFamilyChoice& family : kFontFamilies)
        face_of[family.name] = FaceOf(family.family);
    EXPECT_EQ(face_of["Any"], face_of["Swiss"]);
    std::map<std::string, std::string> family_of_face;
    for (const FontFamilyChoice& family : kFontFamilies) {
        if (std::string(family.name) == "Any")
            continue;
        const std::string& face = face_of[family.name];
        EXPECT_FALSE(face.empty()) << family.name;
        auto [at, fresh] = family_of_face.emplace(face, family.name);
        EXPECT_TRUE(fresh) << family.name << " and " << at->second << " both give " << face;
    }
}

// Each family the program offers has the mapper's own choice in the layer's table, none of them
// the one for another family; "Any" asks for no family and gets the default, sans-serif.
TEST(GdiFontMapper, EveryFamilyOfTheProgramHasAChoiceOfItsOwn) {
    for (const FontFamilyChoice& family : kFontFamilies) {
        const win16::host::FamilyChoice& choice =
            win16::host::FamilyChoiceFor(family.family, VARIABLE_PITCH);
        if (family.family == FF_DONTCARE)
            EXPECT_STREQ(choice.generic, "sans-serif") << family.name;
        else
            EXPECT_EQ(choice.family, family.family) << family.name;
    }
}

// The decorative face must draw letters, not the pictures of a dingbats or symbol face.
TEST(GdiFontMapper, DecorativeFaceDrawsLatinLetters) {
    QString face = QString::fromStdString(FaceOf(FF_DECORATIVE));
    QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(face);
    EXPECT_TRUE(systems.contains(QFontDatabase::Latin)) << face.toStdString();
    EXPECT_FALSE(systems.contains(QFontDatabase::Symbol)) << face.toStdString();
}

// A fixed pitch with no family asks for the monospace face.
TEST(GdiFontMapper, FixedPitchWithoutFamilyIsModern) {
    EXPECT_EQ(FontContext(MakeFont(18, FIXED_PITCH | FF_DONTCARE)).Face(), FaceOf(FF_MODERN));
    FontContext modern(MakeFont(18, FF_MODERN));
    EXPECT_EQ(modern.Width("iiii"), modern.Width("MMMM"));
}

TEST(GdiFontMapper, RealFaceNamesAreHonouredOthersIgnored) {
    const std::string roman = FaceOf(FF_ROMAN);
    const std::string swiss = FaceOf(FF_SWISS);
    // A face that exists wins over the family bits.
    EXPECT_EQ(FontContext(MakeFont(18, FF_SWISS, FW_NORMAL, 0, roman.c_str())).Face(), roman);
    // Unknown names, "Any" in any case and a missing name leave the choice to the family.
    for (LPCSTR name : {"No Such Face 12345", "Any", "ANY", "", static_cast<LPCSTR>(nullptr)})
        EXPECT_EQ(FontContext(MakeFont(18, FF_SWISS, FW_NORMAL, 0, name)).Face(), swiss)
            << (name ? name : "(null)");
    // A symbol face by name is no face for text.
    EXPECT_EQ(FontContext(MakeFont(18, FF_SWISS, FW_NORMAL, 0, "D050000L")).Face(), swiss);
}

class GdiFontHeight : public ::testing::TestWithParam<FontFamilyChoice> {};

// A positive height is the character cell: tmHeight comes within one pixel of every request
// from 8 to 40.
TEST_P(GdiFontHeight, CellHeightFollowsTheRequest) {
    for (int weight : {FW_NORMAL, FW_BOLD}) {
        for (int height = 8; height <= 40; ++height) {
            FontContext font(MakeFont(height, GetParam().family | VARIABLE_PITCH, weight,
                                      weight == FW_BOLD ? 1 : 0));
            TEXTMETRIC tm = font.Metrics();
            EXPECT_NEAR(tm.tmHeight, height, 1) << "weight " << weight << " height " << height;
            EXPECT_EQ(HIWORD(GetTextExtent(font.dc(), "x", 1)), tm.tmHeight);
        }
    }
}

// The pixel size chosen for a cell is the same whatever fonts were made before: heights from 8
// to 40 made upwards, and again downwards after fonts of other families and sizes, have the
// same cells and em heights.
TEST_P(GdiFontHeight, TheSizeChosenDoesNotDependOnTheFontsBefore) {
    auto measure = [&](int height) {
        FontContext font(MakeFont(height, GetParam().family | VARIABLE_PITCH));
        const TEXTMETRIC tm = font.Metrics();
        return std::make_pair(tm.tmHeight, tm.tmHeight - tm.tmInternalLeading);
    };
    std::map<int, std::pair<int, int>> upwards;
    for (int height = 8; height <= 40; ++height)
        upwards[height] = measure(height);
    for (const FontFamilyChoice& other : kFontFamilies)
        for (int height : {9, 39, 23})
            if (other.family != GetParam().family)
                FontContext(MakeFont(height, other.family | VARIABLE_PITCH, FW_BOLD, 1)).Metrics();
    for (int height = 40; height >= 8; --height)
        EXPECT_EQ(measure(height), upwards[height]) << "height " << height;
}

// A negative height is the em height: the cell without its internal leading.
TEST_P(GdiFontHeight, NegativeHeightIsTheEmHeight) {
    for (int height : {10, 16, 27}) {
        TEXTMETRIC tm = FontContext(MakeFont(-height, GetParam().family)).Metrics();
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, height) << height;
        EXPECT_GE(tm.tmHeight, height);
    }
}

// How much ink a text leaves: the sum of the darkness of every pixel, black on white.
long Ink(HFONT font, const char* text) {
    gdi_test::Canvas canvas(300, 60, RGB(255, 255, 255));
    SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 4, 4, text, static_cast<int>(std::strlen(text)));
    long ink = 0;
    for (COLORREF pixel : canvas.Pixels())
        ink += 255 - GetGValue(pixel);
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    return ink;
}

TEST_P(GdiFontHeight, BoldIsHeavierAndItalicIsMarked) {
    const char* text = "The quick brown fox";
    FontContext normal(MakeFont(20, GetParam().family));
    FontContext bold(MakeFont(20, GetParam().family, FW_BOLD));
    FontContext italic(MakeFont(20, GetParam().family, FW_NORMAL, 1));
    EXPECT_GT(Ink(bold.font(), text), Ink(normal.font(), text) * 11 / 10);
    EXPECT_EQ(bold.Metrics().tmWeight, FW_BOLD);
    EXPECT_EQ(normal.Metrics().tmWeight, FW_NORMAL);
    EXPECT_EQ(italic.Metrics().tmItalic, 1);
    EXPECT_EQ(normal.Metrics().tmItalic, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, GdiFontHeight, ::testing::ValuesIn(kFontFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

// Every installed outline face that draws Latin text gets, for each height, the cell closest
// to it that an engine of its own made at some pixel size has (the mapper reads the cells of
// the sizes it looks at from one engine scaled to each size).
TEST(GdiFontMapper, EveryOutlineFaceGetsTheClosestCellOfItsOwnSizes) {
    int faces = 0;
    std::set<QString> families;
    for (QString family : QFontDatabase::families()) {
        // Named without the foundry that the database adds to a family two foundries have.
        family.truncate(family.indexOf(QStringLiteral(" [")) > 0
                            ? family.indexOf(QStringLiteral(" ["))
                            : family.size());
        families.insert(family);
    }
    for (const QString& family : families) {
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        // Aliases (Sans Serif, Monospace) are other faces' names.
        if (!QFontDatabase::isSmoothlyScalable(family) || !systems.contains(QFontDatabase::Latin) ||
            systems.contains(QFontDatabase::Symbol) || QFontInfo(QFont(family)).family() != family)
            continue;
        const std::string face = family.toStdString();
        ++faces;
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            for (BYTE italic : {0, 1}) {
                QFont qfont(family);
                qfont.setHintingPreference(QFont::PreferFullHinting);
                qfont.setWeight(static_cast<QFont::Weight>(weight));
                qfont.setItalic(italic != 0);
                std::map<int, int> cell_of_size;
                for (int size = 1; size <= 64; ++size) {
                    qfont.setPixelSize(size);
                    const QFontMetrics metrics(qfont);
                    cell_of_size[size] = metrics.ascent() + metrics.descent();
                }
                for (int height = 8; height <= 48; ++height) {
                    int closest = 0;
                    for (const auto& [size, cell] : cell_of_size) {
                        const int off = std::abs(cell - height), best = std::abs(closest - height);
                        if (closest == 0 || off < best || (off == best && cell < closest))
                            closest = cell;
                    }
                    FontContext font(MakeFont(height, FF_DONTCARE, weight, italic, face.c_str()));
                    ASSERT_EQ(font.Face(), face);
                    EXPECT_EQ(font.Metrics().tmHeight, closest)
                        << face << " weight " << weight << " italic " << int(italic) << " height "
                        << height;
                }
            }
        }
    }
    EXPECT_GT(faces, 0);
}

// In the proportional text faces a bold line is also wider, as the page layout expects of a
// title.
TEST(GdiFontMapper, BoldIsWiderInTheTextFaces) {
    const char* text = "The quick brown fox";
    for (BYTE family : {FF_ROMAN, FF_SWISS, FF_DONTCARE}) {
        FontContext normal(MakeFont(20, family));
        FontContext bold(MakeFont(20, family, FW_BOLD));
        EXPECT_GT(bold.Width(text), normal.Width(text)) << int(family);
    }
}

TEST(GdiFontMapper, ZeroHeightIsTheDefaultCell) {
    TEXTMETRIC tm = FontContext(MakeFont(0, FF_SWISS)).Metrics();
    EXPECT_GE(tm.tmHeight, 15);
    EXPECT_LE(tm.tmHeight, 16);
}

TEST(GdiFontMapper, AbsurdHeightsStillGiveAFont) {
    for (int height : {1, 2, 100000, -100000, 2147483647, -2147483647 - 1}) {
        FontContext font(MakeFont(height, FF_ROMAN));
        TEXTMETRIC tm = font.Metrics();
        EXPECT_GT(tm.tmHeight, 0) << height;
        EXPECT_LE(tm.tmHeight, 4096) << height;
    }
}

TEST(GdiFontMapper, EqualRequestsMeasureAlike) {
    FontContext a(MakeFont(22, FF_ROMAN)), b(MakeFont(22, FF_ROMAN));
    EXPECT_EQ(a.Width("Sonnet"), b.Width("Sonnet"));
    EXPECT_EQ(a.Face(), b.Face());
}

// Equal requests share one realized font while any holds it, and the fonts realized last are
// kept a while after; a run through many sizes does not keep them all.
TEST(GdiFontMapper, FontsAreSharedWhileHeldAndOnlyTheLastFewKeptAfter) {
    win16::host::FontRequest request;
    request.height = 22;
    request.pitch_and_family = FF_ROMAN;
    auto first = win16::host::RealizeFont(request);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(win16::host::RealizeFont(request), first);
    std::weak_ptr<const win16::host::RealizedFont> dropped = first;
    first.reset();
    EXPECT_EQ(win16::host::RealizeFont(request), dropped.lock()) << "kept after it was dropped";
    for (int height = 30; height < 70; ++height) {
        win16::host::FontRequest other = request;
        other.height = height;
        EXPECT_NE(win16::host::RealizeFont(other), nullptr);
    }
    EXPECT_TRUE(dropped.expired());
}

} // namespace

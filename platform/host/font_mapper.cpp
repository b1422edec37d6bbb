// The font mapper: the face and pixel size that meet a request (see font_qt.h), shared and
// kept for a while.
#include "platform/host/family_choices.h"
#include "platform/host/font_qt.h"
#include "platform/host/text_codec.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <tuple>

namespace win16::host {
namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kSemiBold = 600;
constexpr int kMaxPixelSize = 2048;
// A face emboldened for a bold it lacks is stroked with a pen of its pixel size over this.
constexpr double kEmboldenDivisor = 20;
// How many of the fonts realized last are kept while no logical font holds them: the three
// fonts of a page for a few sizes or families, so that stepping the size back and forth finds
// them again. Fonts beyond them go, each with its layouts and its glyphs.
constexpr std::size_t kKeptFonts = 12;

// True when the face has Latin letters and is no symbol face (whose letters are pictures).
bool DrawsLatin(const QString& family) {
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
}

// The face fontconfig delivers for a family name or generic alias.
QString MatchFamily(const QString& name) {
    return QFontInfo(QFont(name)).family();
}

// The face for the family bits of a request, worked out once per family and pitch.
QString FamilyFace(BYTE family, BYTE pitch) {
    static std::map<std::pair<BYTE, BYTE>, QString> faces;
    auto key = std::make_pair(family, pitch);
    auto found = faces.find(key);
    if (found != faces.end())
        return found->second;
    const FamilyChoice& choice = FamilyChoiceFor(family, pitch);
    const QString default_face = MatchFamily(QStringLiteral("sans-serif"));
    QString face = MatchFamily(QString::fromLatin1(choice.generic));
    if (!DrawsLatin(face) || (choice.fallbacks[0] != nullptr && face == default_face)) {
        for (const char* fallback : choice.fallbacks) {
            if (fallback == nullptr)
                break;
            QString name = QString::fromLatin1(fallback);
            if (QFontDatabase::hasFamily(name) && DrawsLatin(name)) {
                face = MatchFamily(name);
                break;
            }
        }
    }
    if (!DrawsLatin(face))
        face = default_face;
    faces.emplace(key, face);
    return face;
}

// The face a request names, when it names an installed face that draws Latin text.
bool NamedFace(const std::string& name, QString* face) {
    QString text = FromUtf8(name).trimmed();
    if (text.isEmpty() || text.compare(QStringLiteral("Any"), Qt::CaseInsensitive) == 0)
        return false;
    if (!QFontDatabase::hasFamily(text) || !DrawsLatin(text))
        return false;
    *face = MatchFamily(text);
    return true;
}

int CellHeight(QFont font, int pixel_size) {
    font.setPixelSize(pixel_size);
    QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// The cells of a face at the pixel sizes a search looks at. An outline face's are read from one
// font engine, made at the first size looked at, scaled to each other size: the toolkit matches
// every engine it makes against the font configuration, which takes most of an engine's making,
// and a scaled engine has the metrics of one made at its size. A face of fixed sizes makes an
// engine at each size, as the toolkit picks among the sizes it has.
class FaceCells {
  public:
    explicit FaceCells(const QFont& font)
        : font_(font), scalable_(QFontDatabase::isSmoothlyScalable(font.family())) {}

    int At(int pixel_size) {
        if (scalable_) {
            if (!scaled_.isValid()) {
                QFont font = font_;
                font.setPixelSize(pixel_size);
                scaled_ = QRawFont::fromFont(font);
            } else {
                scaled_.setPixelSize(pixel_size);
            }
            if (scaled_.isValid())
                return qRound(scaled_.ascent()) + qRound(scaled_.descent());
        }
        return CellHeight(font_, pixel_size);
    }

  private:
    QFont font_;
    bool scalable_;
    QRawFont scaled_;
};

// The pixel size whose cell (ascent + descent) comes closest to the request; between two
// equally close sizes, the one whose cell is not larger. Integer metrics round the ascent and
// the descent apart, so one pixel size more can grow the cell by three pixels: then the larger
// size may be the closer one. The cell grows with the size, so the search may start anywhere:
// it starts where the last search ended, in proportion (a page's three fonts are mostly of one
// family), so that the size looked at first, whose engine the font keeps, is most often the
// answer.
int PixelSizeForCell(const QFont& font, int cell) {
    static double size_per_cell = 0.85;
    FaceCells cells(font);
    int size = std::clamp(static_cast<int>(std::lround(cell * size_per_cell)), 1, kMaxPixelSize);
    // A face of other proportions than the last: its start from its cell at 100 pixels, so that
    // the search never walks far.
    if (std::abs(cells.At(size) - cell) > 2) {
        const int reference = std::max(1, cells.At(100));
        size = std::clamp(static_cast<int>(std::int64_t{cell} * 100 / reference), 1, kMaxPixelSize);
    }
    while (size > 1 && cells.At(size) > cell)
        --size;
    while (size < kMaxPixelSize && cells.At(size + 1) <= cell)
        ++size;
    int below = cells.At(size);
    if (below < cell && size < kMaxPixelSize && cells.At(size + 1) - cell < cell - below)
        ++size;
    size_per_cell = static_cast<double>(size) / std::max(cell, 1);
    return size;
}

// A picture of a few letters in the font (at most 96 pixels high), to compare weights by.
QImage Probe(QFont font) {
    font.setPixelSize(std::min(font.pixelSize(), 96));
    QImage image(4 * font.pixelSize() + 8, 2 * font.pixelSize() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPoint(4, font.pixelSize() + 4), QStringLiteral("Hxl"));
    return image;
}

// The family of a matched face as the font database names it (without its foundry).
QString DatabaseFamily(const QFontInfo& info) {
    QString name = info.family();
    qsizetype foundry = name.indexOf(QStringLiteral(" ["));
    if (foundry > 0)
        name.truncate(foundry);
    return name;
}

// True when a bold request came out no heavier than the normal weight, as with a face that
// has one weight only and that the toolkit does not embolden. When the bold request got a face
// of its own that is bold by the font database, other than the normal request's, no pictures
// need comparing.
bool BoldIsMissing(const QFont& bold) {
    QFont normal = bold;
    normal.setWeight(QFont::Normal);
    const QFontInfo bold_info(bold);
    const QString bold_style = bold_info.styleName();
    if (QFontDatabase::weight(DatabaseFamily(bold_info), bold_style) >= kSemiBold &&
        QFontInfo(normal).styleName() != bold_style)
        return false;
    return Probe(bold) == Probe(normal);
}

// True when the face matched is italic or oblique by itself (a script face may be italic only,
// which the toolkit reports by the style's name alone).
bool Leans(const QFontInfo& info) {
    return info.style() != QFont::StyleNormal ||
           info.styleName().contains(QStringLiteral("Italic"), Qt::CaseInsensitive) ||
           info.styleName().contains(QStringLiteral("Oblique"), Qt::CaseInsensitive);
}

bool HostRunning() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

} // namespace

QtFont::QtFont(const QFont& qfont, BYTE family, bool embolden_glyphs)
    : font(qfont), metrics(qfont), tab_width(std::max(1, 8 * metrics.horizontalAdvance(' '))),
      embolden(embolden_glyphs ? qfont.pixelSize() / kEmboldenDivisor : 0),
      slanted(qfont.italic() || Leans(QFontInfo(qfont))) {
    QFontInfo info(font);
    measures_.ascent = metrics.ascent();
    measures_.descent = metrics.descent();
    measures_.internal_leading =
        std::max(0, measures_.ascent + measures_.descent - font.pixelSize());
    measures_.external_leading = std::max(0, metrics.leading());
    measures_.average_width = metrics.averageCharWidth();
    measures_.max_width = metrics.maxWidth();
    measures_.weight = font.weight();
    measures_.italic = font.italic();
    measures_.fixed_pitch = info.fixedPitch();
    measures_.family = family;
    face_ = ToUtf8(DatabaseFamily(info));
}

bool CanRealizeFonts() {
    return HostRunning();
}

std::shared_ptr<const RealizedFont> RealizeFont(const FontRequest& request) {
    if (!HostRunning())
        return nullptr;
    BYTE family = request.pitch_and_family & 0xF0;
    BYTE pitch = request.pitch_and_family & 0x03;
    QString face;
    if (!NamedFace(request.face, &face))
        face = FamilyFace(family, pitch);
    int weight = request.weight <= 0 ? FW_NORMAL : std::min(request.weight, 1000);

    // Equal requests share the font while one of them lives, and the fonts asked for last are
    // kept for a while after; a long run that meets many sizes holds no more than those.
    using Key = std::tuple<QString, int, bool, bool, bool, int, BYTE>;
    static std::map<Key, std::weak_ptr<const QtFont>> shared;
    static std::deque<std::shared_ptr<const QtFont>> kept;
    auto keep = [](const std::shared_ptr<const QtFont>& font) {
        auto was = std::find(kept.begin(), kept.end(), font);
        if (was != kept.end())
            kept.erase(was);
        else if (kept.size() == kKeptFonts)
            kept.pop_back();
        kept.push_front(font);
    };
    Key key{face,           weight, request.italic, request.underline, request.strike_out,
            request.height, family};
    auto found = shared.find(key);
    if (found != shared.end()) {
        if (std::shared_ptr<const QtFont> font = found->second.lock()) {
            keep(font);
            return font;
        }
    }

    QFont qfont(face);
    qfont.setHintingPreference(QFont::PreferFullHinting);
    qfont.setWeight(static_cast<QFont::Weight>(weight));
    qfont.setItalic(request.italic);
    qfont.setUnderline(request.underline);
    qfont.setStrikeOut(request.strike_out);
    std::int64_t height = request.height;
    if (height < 0)
        qfont.setPixelSize(static_cast<int>(std::min<std::int64_t>(-height, kMaxPixelSize)));
    else
        qfont.setPixelSize(PixelSizeForCell(
            qfont,
            static_cast<int>(height == 0 ? kDefaultCellHeight
                                         : std::min<std::int64_t>(height, 4 * kMaxPixelSize))));

    bool embolden = weight >= kSemiBold && BoldIsMissing(qfont);
    auto realized = std::make_shared<const QtFont>(qfont, family, embolden);
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    shared[key] = realized;
    keep(realized);
    return realized;
}

} // namespace win16::host

// Draws the pictures of the img folder from the game data:
//   gen_img <params.xml> <img-dir> [<img-dir>...]
// writes into every img-dir:
//   <abbr>.png      a profession icon (35 x 35) per "profession" abbreviation, "X" included;
//   <id>.jpg        a skill picture (40 x 40) per "skill" id: the profession's colour, the skill's
//                   initials, a gold frame for an elite skill, a corner mark for a PvP version;
//   adre, ener, cast, rech, eregen .png (16 x 14) and the same names with "40" (40 x 40): the
//                   cost icons of the skill details and of the skill-list headers;
//   trash.png (40 x 42) and the 16 x 16 button pictures folder, rename, add, delete, refresh,
//                   bindump, save, exit, ok, cancel.
//
// The loaders make one colour of a picture transparent: the one a PNG file names, or else the
// bottom-left pixel's colour (a JPEG always). So every PNG is a palette image naming one
// transparent colour, the key colour under every transparent pixel and under its bottom-left
// pixel, which no drawn pixel uses; every skill picture has a black one-pixel ring that no inner
// pixel uses, so in a list only the ring goes.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// The colour under the transparent pixels: the button face, so that a loader that ignores the
// transparency still shows a clean picture.
const QRgb kKey = qRgb(240, 240, 240);
const QColor kOutline(48, 48, 48);

QString gFontFamily;

// Matches the abbreviation exactly and case-sensitively against the ten entries below. Any other
// value, including "X", "?", an empty string or "mo", gets mid grey (128, 128, 128); "Mo" gets
// (74, 160, 216).
QColor professionColour(const QString &abbr)
{
    static const std::pair<const char *, QRgb> colours[] = {
        {"W", qRgb(196, 120, 36)},  {"R", qRgb(104, 154, 46)}, {"Mo", qRgb(74, 160, 216)},
        {"N", qRgb(40, 128, 100)},  {"Me", qRgb(138, 80, 184)}, {"E", qRgb(200, 66, 48)},
        {"A", qRgb(186, 64, 122)},  {"Rt", qRgb(60, 104, 178)}, {"P", qRgb(204, 168, 40)},
        {"D", qRgb(140, 114, 80)},
    };
    for (const auto &[name, rgb] : colours)
        if (abbr == QLatin1String(name))
            return QColor(rgb);
    return QColor(128, 128, 128);
}

// Sizes are set in pixels, not points, so the glyphs fit the fixed pixel canvases. Falls back to
// the default family when main loaded no font file, so the text then depends on the system's
// fonts.
QFont boldFont(int pixelSize)
{
    QFont font = gFontFamily.isEmpty() ? QFont() : QFont(gFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Starts fully transparent so that keyed() can tell the pixels nothing touched by their alpha of
// 0.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// Lays the drawn picture on the key colour: a pixel stays transparent (with the key colour
// under it) only where nothing was drawn, so an outline's soft edge is kept opaque and no
// opaque pixel takes the key colour or pure black.
QImage keyed(const QImage &drawn)
{
    // Works on straight, not premultiplied, ARGB so qRed() and the other channel functions give
    // the real colour. mix() applies the alpha itself and would apply it twice to premultiplied
    // values.
    const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = src.pixel(x, y);
            const int a = qAlpha(c);
            if (a == 0) {
                // Key RGB with alpha 0: the colour a loader sees under the transparent pixels.
                out.setPixel(x, y, kKey & 0x00ffffffu);
                continue;
            }
            // Rounded integer blend of the drawn colour over the key. For example, a = 128 with
            // red 200 over the key's 240 gives (25600 + 30480 + 127) / 255 = 220.
            auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
            int r = mix(qRed(c), qRed(kKey)), g = mix(qGreen(c), qGreen(kKey)),
                b = mix(qBlue(c), qBlue(kKey));
            // A faint pixel can blend to exactly the key and would then turn transparent. The
            // key's blue is 240, so lowering it by one never goes below zero.
            if (qRgb(r, g, b) == kKey)
                b -= 1;
            if (r == 0 && g == 0 && b == 0)
                b = 1;
            // Every output pixel is either alpha 0 or alpha 255, and paletted() counts only the
            // alpha-255 ones.
            out.setPixel(x, y, qRgba(r, g, b, 255));
        }
    return out;
}

// Up to Count colours standing for the weighted colours given: the box of colours with the widest
// channel is cut at its weighted median until there are Count boxes; each box gives its weighted
// mean. Deterministic for the same colours.
QList<QRgb> medianCut(const QList<std::pair<QRgb, int>> &colours, int count)
{
    using Box = QList<std::pair<QRgb, int>>;
    // Channel index: 0 is red, 1 is green, anything else is blue.
    auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
    // Returns the channel with the largest max minus min and reports that span through range. The
    // comparison is strict, so on a tie red wins over green and green over blue.
    auto widest = [&](const Box &box, int &range) {
        int best = 0;
        range = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (const auto &[c, n] : box) {
                lo = qMin(lo, channel(c, k));
                hi = qMax(hi, channel(c, k));
            }
            if (hi - lo > range) {
                range = hi - lo;
                best = k;
            }
        }
        return best;
    };
    // Starts with a single box holding every colour; each pass of the loop replaces one box by
    // two.
    QList<Box> boxes{colours};
    while (boxes.size() < count) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (int i = 0; i < boxes.size(); ++i) {
            int range = 0;
            const int k = widest(boxes[i], range);
            // Only a box with more than one colour and a positive span can be chosen, because
            // pickRange starts at 0. Among equal spans, the earlier box in the list wins.
            if (boxes[i].size() > 1 && range > pickRange) {
                pick = i;
                pickRange = range;
                pickChannel = k;
            }
        }
        // No box can be split any more, so fewer than count colours come back.
        if (pick < 0)
            break;
        // The box is taken out and its two halves go to the end of the list, so the palette's
        // order follows the order of the splits.
        Box box = boxes.takeAt(pick);
        // A stable sort keeps equal channel values in their input order. The sorted input from
        // paletted() therefore always gives the same cut.
        std::stable_sort(box.begin(), box.end(), [&](const auto &a, const auto &b) {
            return channel(a.first, pickChannel) < channel(b.first, pickChannel);
        });
        qint64 total = 0, running = 0;
        for (const auto &e : box)
            total += e.second;
        // cut is the first index where the weight before it reaches half the total, kept between 1
        // and size - 1 so neither half is empty. For weights 5, 1, 1, 1 (total 8), cut stays 1
        // because 5 * 2 >= 8, giving [5] and [1, 1, 1].
        qsizetype cut = 1;
        for (; cut < box.size() - 1; ++cut) {
            running += box[cut - 1].second;
            if (running * 2 >= total)
                break;
        }
        boxes.append(box.mid(0, cut));
        boxes.append(box.mid(cut));
    }
    QList<QRgb> palette;
    for (const Box &box : std::as_const(boxes)) {
        qint64 r = 0, g = 0, b = 0, n = 0;
        for (const auto &[c, w] : box) {
            r += qint64(qRed(c)) * w;
            g += qint64(qGreen(c)) * w;
            b += qint64(qBlue(c)) * w;
            n += w;
        }
        // Rounded weighted mean of the box. n is positive because every box is non-empty and the
        // pixel counts passed in are at least 1.
        palette << qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    }
    return palette;
}

// The keyed picture as a palette image whose entry 0 is the key colour, fully transparent, and
// whose other entries are opaque. Written as PNG it names that one transparent colour, so the
// image controls draw it transparent too, not only the lists.
QImage paletted(const QImage &picture)
{
    // Counts only opaque pixels; transparent ones all go to entry 0 later.
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qAlpha(c) == 255)
                ++counts[c];
        }
    QList<std::pair<QRgb, int>> colours;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.append({it.key(), it.value()});
    // QHash iteration order is not fixed, so sorting makes the list, and with it medianCut's
    // result, the same on every run.
    std::sort(colours.begin(), colours.end());
    QList<QRgb> palette;
    // Up to 255 distinct colours fit beside the key entry and are kept exactly. More than that are
    // reduced to 255 means.
    if (colours.size() <= 255)
        for (const auto &e : std::as_const(colours))
            palette << e.first;
    else
        palette = medianCut(colours, 255);
    // A mean from medianCut can land on the key colour or on black again. These get the same
    // one-step nudge that keyed() applies.
    for (QRgb &c : palette) {
        if ((c & 0xffffffu) == (kKey & 0xffffffu))
            c = qRgb(qRed(c), qGreen(c), qBlue(c) - 1);
        if ((c & 0xffffffu) == 0)
            c = qRgb(0, 0, 1);
    }
    QList<QRgb> table{kKey & 0x00ffffffu};
    table += palette;
    QImage out(picture.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    // Caches the chosen index per colour, so each distinct colour scans the table only once. With
    // 255 colours or fewer the scan finds its exact entry at distance 0.
    QHash<QRgb, int> nearest;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qAlpha(c) != 255) {
                out.setPixel(x, y, 0);
                continue;
            }
            auto found = nearest.constFind(c);
            if (found == nearest.cend()) {
                // The search starts at 1, so no opaque pixel can map to the transparent entry 0.
                // On equal distances the lower index wins.
                int best = 1;
                int bestDistance = INT_MAX;
                for (int i = 1; i < table.size(); ++i) {
                    const int dr = qRed(c) - qRed(table[i]), dg = qGreen(c) - qGreen(table[i]),
                              db = qBlue(c) - qBlue(table[i]);
                    const int d = dr * dr + dg * dg + db * db;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                found = nearest.insert(c, best);
            }
            out.setPixel(x, y, uint(found.value()));
        }
    return out;
}

// ---- profession icons -------------------------------------------------------------------------

QImage professionIcon(const QString &abbr)
{
    QImage image = canvas(35, 35);
    QPainter p(&image);
    prepare(p);
    // A 30-pixel disc inset by 2.5 in the 35-pixel canvas. The 1.5-wide outline then stays inside
    // the picture.
    const QRectF disc(2.5, 2.5, 30, 30);
    const QColor base = professionColour(abbr);
    // The gradient centre sits up and to the left of the disc's centre (17.5, 17.5), so the light
    // falls from the top left.
    QRadialGradient fill(QPointF(13, 11), 22);
    fill.setColorAt(0, base.lighter(150));
    fill.setColorAt(1, base.darker(125));
    p.setPen(QPen(base.darker(220), 1.5));
    p.setBrush(fill);
    p.drawEllipse(disc);
    if (abbr == QLatin1String("X")) {
        // No profession: an empty sign rather than a letter.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(9.5, 15.5, 16, 4), 1.5, 1.5);
    } else {
        // Two-letter abbreviations such as "Mo" get 13 pixels so they fit the disc; single letters
        // get 17.
        p.setFont(boldFont(abbr.size() > 1 ? 13 : 17));
        // The half-transparent dark copy is drawn one pixel down and right first, and the white
        // text over it forms a shadow.
        p.setPen(QColor(30, 30, 30, 150));
        p.drawText(QRectF(3.5, 3.5, 30, 30), Qt::AlignCenter, abbr);
        p.setPen(QColor(255, 255, 255));
        p.drawText(QRectF(2.5, 2.5, 30, 30), Qt::AlignCenter, abbr);
    }
    p.end();
    // The icon still carries alpha here; Writer::png() turns it into the palette image.
    return keyed(image);
}

// ---- skill pictures -----------------------------------------------------------------------------

// Up to two letters standing for the name: the first letters of its first two main words, or the
// first two letters of a one-word name. Bracketed tags such as "(PvP)" and small words are left out.
QString initials(const QString &name)
{
    // Compared after toLower(), so "Of" and "THE" count as small too.
    static const QStringList small = {QStringLiteral("of"),  QStringLiteral("the"),
                                      QStringLiteral("a"),   QStringLiteral("an"),
                                      QStringLiteral("to"),  QStringLiteral("and"),
                                      QStringLiteral("in"),  QStringLiteral("for"),
                                      QStringLiteral("on"),  QStringLiteral("with"),
                                      QStringLiteral("at"),  QStringLiteral("by")};
    QString plain = name;
    // Only a bracket after the first character cuts the name. "Ring of Fire (PvP)" becomes "Ring
    // of Fire ", while a name starting with "(" is kept whole.
    const qsizetype bracket = plain.indexOf(QLatin1Char('('));
    if (bracket > 0)
        plain = plain.left(bracket);
    QStringList words;
    // Words split at whitespace and hyphens, and each word keeps only letters and digits.
    // "Hand-Made" gives "Hand" and "Made", and "Wolf's" gives "Wolfs".
    for (const QString &raw : plain.split(QRegularExpression(QStringLiteral("[\\s-]+")),
                                          Qt::SkipEmptyParts)) {
        QString word;
        for (const QChar c : raw)
            if (c.isLetterOrNumber())
                word += c;
        if (!word.isEmpty())
            words << word;
    }
    QStringList main;
    for (const QString &w : std::as_const(words))
        if (!small.contains(w.toLower()))
            main << w;
    // A name made only of small words keeps them all, so "Of the" gives "OT".
    if (main.isEmpty())
        main = words;
    // An empty name, or one with no letters or digits, shows "?".
    if (main.isEmpty())
        return QStringLiteral("?");
    // One word gives its first letter upper case and its second lower case: "Healing" gives "He".
    // "Ring of Fire" gives "RF".
    if (main.size() == 1)
        return main[0].left(1).toUpper() + main[0].mid(1, 1).toLower();
    return main[0].left(1).toUpper() + main[1].left(1).toUpper();
}

QImage skillPicture(const QString &profAbbr, const QString &name, bool elite)
{
    // Opaque RGB32 and never keyed, since a JPEG has no transparency. Because inner starts at 1,
    // the black fill stays as a one-pixel ring.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black); // the ring the list loader takes as transparent
    QPainter p(&image);
    prepare(p);
    const QColor base = professionColour(profAbbr);
    QRectF inner(1, 1, 38, 38);
    // Elite layout: gold from 1 to 3 on each side, the dark line at 4, and the skill colour on the
    // 30 x 30 area from 5 to 34.
    if (elite) {
        QLinearGradient gold(0, 0, 40, 40);
        gold.setColorAt(0, QColor(255, 226, 120));
        gold.setColorAt(1, QColor(196, 148, 40));
        p.fillRect(inner, gold);
        // A dark line keeps the frame apart from a golden skill colour.
        inner.adjust(3, 3, -3, -3);
        p.fillRect(inner, QColor(90, 60, 16));
        inner.adjust(1, 1, -1, -1);
    }
    // The vertical gradient spans the current inner rectangle, so it follows the smaller area of
    // an elite skill.
    QLinearGradient fill(0, inner.top(), 0, inner.bottom());
    fill.setColorAt(0, base.lighter(135));
    fill.setColorAt(1, base.darker(135));
    p.fillRect(inner, fill);
    // Tested on the full name, which still has its bracket; initials() drops it from the letters.
    if (name.endsWith(QLatin1String("(PvP)"))) {
        // A PvP version carries a light corner mark, top right.
        QPolygonF corner;
        // A right triangle with 9-pixel legs in the top right corner of the coloured area.
        corner << QPointF(inner.right() - 9, inner.top()) << inner.topRight()
               << QPointF(inner.right(), inner.top() + 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 245, 245));
        p.drawPolygon(corner);
    }
    const QString text = initials(name);
    // Two letters get 17 pixels and a single letter or "?" gets 20.
    p.setFont(boldFont(text.size() > 1 ? 17 : 20));
    p.setPen(QColor(40, 40, 40, 170));
    p.drawText(inner.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(QColor(255, 255, 255));
    p.drawText(inner, Qt::AlignCenter, text);
    p.end();
    return image;
}

// ---- cost icons ---------------------------------------------------------------------------------

void drawSphere(QPainter &p, const QRectF &r, const QColor &base)
{
    // The highlight sits up and to the left, with a radius of 0.75 of the width. The outline is at
    // least one pixel: 12 / 16 rounds up to 1, and 34 / 16 gives 2.125.
    QRadialGradient fill(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, r.width() * 0.75);
    fill.setColorAt(0, base.lighter(175));
    fill.setColorAt(0.6, base);
    fill.setColorAt(1, base.darker(150));
    p.setPen(QPen(base.darker(220), qMax(1.0, r.width() / 16)));
    p.setBrush(fill);
    p.drawEllipse(r);
}

void drawChevron(QPainter &p, const QRectF &r, bool up)
{
    const double w = r.width(), h = r.height();
    const double cx = r.center().x(), cy = r.center().y();
    // With up, dy is negative, so the two arms sit below the centre and the tip above it, making a
    // "^". For a 12-pixel box, dy is -1.68.
    const double dy = (up ? -1 : 1) * h * 0.14;
    QPolygonF v;
    v << QPointF(cx - w * 0.24, cy - dy) << QPointF(cx, cy + dy) << QPointF(cx + w * 0.24, cy - dy);
    p.setBrush(Qt::NoBrush);
    // At least 1.6 wide: 1.6 for a 12-pixel box and 4.25 for a 34-pixel one.
    p.setPen(QPen(QColor(255, 255, 255), qMax(1.6, w / 8), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPolyline(v);
}

using Painter = std::function<void(QPainter &, const QRectF &)>;

// Energy is a plain blue sphere; the upkeep icon below is the same sphere with a downward chevron.
void drawEnergy(QPainter &p, const QRectF &r)
{
    drawSphere(p, r, QColor(40, 100, 210));
}

void drawAdrenaline(QPainter &p, const QRectF &r)
{
    drawSphere(p, r, QColor(200, 40, 30));
    drawChevron(p, r, true);
}

void drawUpkeep(QPainter &p, const QRectF &r)
{
    drawSphere(p, r, QColor(40, 100, 210));
    drawChevron(p, r, false);
}

void drawCasting(QPainter &p, const QRectF &r)
{
    // An hourglass.
    const double w = r.width(), h = r.height(), x = r.left(), y = r.top();
    // Thickness of the end caps: 1.5 for a 12-pixel box and about 3.8 for a 34-pixel one. The
    // glass starts and ends one cap thickness in from the edges.
    const double bar = qMax(1.5, h / 9);
    QPolygonF glass;
    // Two triangles meeting at a narrow waist between 0.46 and 0.54 of the width, at half height.
    glass << QPointF(x + w * 0.22, y + bar) << QPointF(x + w * 0.78, y + bar)
          << QPointF(x + w * 0.54, y + h / 2) << QPointF(x + w * 0.78, y + h - bar)
          << QPointF(x + w * 0.22, y + h - bar) << QPointF(x + w * 0.46, y + h / 2);
    QLinearGradient sand(0, y, 0, y + h);
    sand.setColorAt(0, QColor(255, 236, 160));
    sand.setColorAt(1, QColor(220, 160, 40));
    p.setPen(QPen(QColor(110, 70, 20), qMax(1.0, w / 18)));
    p.setBrush(sand);
    p.drawPolygon(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 76, 24));
    // The caps are drawn after the glass so they cover its top and bottom edges.
    p.drawRoundedRect(QRectF(x + w * 0.12, y, w * 0.76, bar), bar / 3, bar / 3);
    p.drawRoundedRect(QRectF(x + w * 0.12, y + h - bar, w * 0.76, bar), bar / 3, bar / 3);
}

void drawRecharge(QPainter &p, const QRectF &r)
{
    // A clock face.
    const double w = r.width();
    p.setPen(QPen(QColor(60, 60, 60), qMax(1.0, w / 14)));
    QRadialGradient face(r.center(), w / 2);
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(206, 214, 226));
    p.setBrush(face);
    // Inset by half a pixel so the outline's inner half is not cut at the box edge.
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    const QPointF c = r.center();
    p.setPen(QPen(QColor(30, 30, 30), qMax(1.3, w / 12), Qt::SolidLine, Qt::RoundCap));
    // The long hand points to twelve and the short hand to three.
    p.drawLine(c, QPointF(c.x(), r.top() + w * 0.2));
    p.drawLine(c, QPointF(r.right() - w * 0.26, c.y()));
}

QImage costIcon(const Painter &draw, bool large)
{
    // Small icons are 16 x 14 with a 12 x 12 drawing box at (2, 1), leaving two pixels at each
    // side and one at top and bottom. Large icons are 40 x 40 with a 34-pixel box.
    QImage image = large ? canvas(40, 40) : canvas(16, 14);
    QPainter p(&image);
    prepare(p);
    draw(p, large ? QRectF(3, 3, 34, 34) : QRectF(2, 1, 12, 12));
    p.end();
    return keyed(image);
}

// ---- window pictures ------------------------------------------------------------------------------

QImage buttonIcon(const Painter &draw)
{
    // Every button painter ignores the rectangle and draws in fixed coordinates, so they only fit
    // this 16 x 16 canvas.
    QImage image = canvas(16, 16);
    QPainter p(&image);
    prepare(p);
    draw(p, QRectF(1, 1, 14, 14));
    p.end();
    return keyed(image);
}

void drawFolder(QPainter &p, const QRectF &)
{
    QPainterPath path;
    // Coordinates end in .5 so the one-pixel outline falls on whole pixels. The tab rises on the
    // left and the body runs from 5.5 to 13.5.
    path.moveTo(1.5, 4);
    path.lineTo(6, 4);
    path.lineTo(7.5, 5.5);
    path.lineTo(14.5, 5.5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    QLinearGradient fill(0, 4, 0, 14);
    fill.setColorAt(0, QColor(255, 224, 120));
    fill.setColorAt(1, QColor(228, 170, 40));
    p.setPen(QPen(QColor(140, 96, 20), 1));
    p.setBrush(fill);
    p.drawPath(path);
}

void drawRename(QPainter &p, const QRectF &)
{
    // A pencil over a line of text.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(2, 13.5), QPointF(14, 13.5));
    // save() and restore() keep the rotation from reaching any later drawing on the same painter.
    p.save();
    p.translate(8, 7);
    // Rotating the pencil about (8, 7) by -45 degrees points its tip, at local x = -7, towards the
    // lower left, onto the line.
    p.rotate(-45);
    p.setPen(QPen(QColor(90, 60, 20), 0.8));
    p.setBrush(QColor(250, 196, 60));
    p.drawRect(QRectF(-4, -1.8, 8, 3.6));
    p.setBrush(QColor(236, 130, 140));
    p.drawRect(QRectF(4, -1.8, 2.2, 3.6));
    QPolygonF tip;
    tip << QPointF(-4, -1.8) << QPointF(-7, 0) << QPointF(-4, 1.8);
    p.setBrush(QColor(240, 220, 180));
    p.drawPolygon(tip);
    p.restore();
}

void drawCross(QPainter &p, const QColor &colour)
{
    // A wide dark stroke first, then the pure colour 2.4 wide over it, leaves a darker border of
    // 0.9 pixels on each side.
    p.setPen(QPen(colour.darker(160), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawAdd(QPainter &p, const QRectF &)
{
    const QColor green(50, 170, 60);
    // The same two-pass outline as drawCross, here 4.6 under 2.6, so the border is one pixel.
    p.setPen(QPen(green.darker(160), 4.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
    p.setPen(QPen(green, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
}

void drawDelete(QPainter &p, const QRectF &)
{
    drawCross(p, QColor(214, 48, 40));
}

void drawArrowArc(QPainter &p, const QColor &colour, double startAngle, double span,
                  const QPointF &head, double headAngle)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::FlatCap));
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock, on a
    // circle of diameter 10 centred at (8, 8).
    p.drawArc(QRectF(3, 3, 10, 10), int(startAngle * 16), int(span * 16));
    p.save();
    p.translate(head);
    p.rotate(headAngle);
    QPolygonF arrow;
    // Before rotation, the head's tip points down (+y) from its base on the anchor point.
    arrow << QPointF(-3.2, 0) << QPointF(3.2, 0) << QPointF(0, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(arrow);
    p.restore();
}

void drawRefresh(QPainter &p, const QRectF &)
{
    // The arc runs from twelve o'clock three-quarters of the way round to three o'clock. The head
    // sits at twelve, turned so its tip points right.
    drawArrowArc(p, QColor(40, 110, 200), 90, 270, QPointF(8, 3), -90);
}

void drawBinDump(QPainter &p, const QRectF &)
{
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setFont(boldFont(9));
    p.setPen(QColor(30, 70, 150));
    // A 9-pixel font so that two characters fit the 13-pixel box.
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("01"));
}

void drawSave(QPainter &p, const QRectF &)
{
    // A floppy disk.
    p.setPen(QPen(QColor(30, 50, 110), 1));
    p.setBrush(QColor(60, 100, 190));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    // Later fills cover earlier ones: the blue body, a white label at the top, a grey shutter at
    // the bottom, and a blue slot in the shutter.
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(QColor(200, 204, 212));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setBrush(QColor(60, 100, 190));
    p.drawRect(QRectF(9, 10.5, 1.5, 3));
}

void drawExit(QPainter &p, const QRectF &)
{
    // A door with an arrow leaving it.
    p.setPen(QPen(QColor(100, 60, 20), 1));
    p.setBrush(QColor(176, 120, 60));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    p.drawEllipse(QRectF(7, 7.5, 1.6, 1.6));
    const QColor green(40, 160, 60);
    p.setPen(QPen(green, 2.2, Qt::SolidLine, Qt::FlatCap));
    // The shaft ends at 12 under the head, which spans 11.5 to 15, so no gap shows between them.
    p.drawLine(QPointF(8, 8), QPointF(12, 8));
    QPolygonF arrow;
    arrow << QPointF(11.5, 4.5) << QPointF(15, 8) << QPointF(11.5, 11.5);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPolygon(arrow);
}

void drawOk(QPainter &p, const QRectF &)
{
    const QColor green(50, 170, 60);
    QPolygonF tick;
    // Two-pass stroke as in drawCross, with a round join at the tick's bend.
    tick << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(green.darker(160), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(tick);
    p.setPen(QPen(green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(tick);
}

void drawCancel(QPainter &p, const QRectF &)
{
    // A turn-back arrow: leave without change.
    drawArrowArc(p, QColor(220, 110, 30), 0, 200, QPointF(3.2, 8.5), 0);
}

QImage trashPicture()
{
    QImage image = canvas(40, 42);
    QPainter p(&image);
    prepare(p);
    const QColor edge(70, 74, 80);
    // A horizontal gradient, lightest at 45 percent of the width, gives the body and lid a rounded
    // metal look.
    QLinearGradient metal(0, 0, 40, 0);
    metal.setColorAt(0, QColor(150, 156, 164));
    metal.setColorAt(0.45, QColor(226, 230, 236));
    metal.setColorAt(1, QColor(130, 136, 144));
    // Body.
    QPolygonF body;
    // The body narrows from 24 pixels at the top to 19 at the bottom.
    body << QPointF(8, 12) << QPointF(32, 12) << QPointF(29.5, 39) << QPointF(10.5, 39);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(metal);
    p.drawPolygon(body);
    p.setPen(QPen(QColor(100, 104, 112), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Three ribs. The bottom end of each moves by 0.08 of its distance from x = 20, so 14.5 ends
    // at 14.06 and the middle rib stays vertical.
    for (double x : {14.5, 20.0, 25.5})
        p.drawLine(QPointF(x, 16), QPointF(x + (x - 20) * 0.08, 35));
    // Lid and handle.
    p.setPen(QPen(edge, 1.5));
    p.setBrush(Qt::NoBrush);
    // The handle has no fill, so its inside stays transparent. The lid drawn next covers its lower
    // part, from 7.5 to 9.
    p.drawRoundedRect(QRectF(16, 4, 8, 5), 2, 2);
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(5, 7.5, 30, 4.5), 1.5, 1.5);
    p.end();
    return keyed(image);
}

// ---- output -------------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(const QStringList &dirs) : dirs_(dirs) {}

    // A PNG always goes through paletted(), with the default quality.
    void png(const QString &name, const QImage &image) { save(name, paletted(image), "PNG", -1); }
    // JPEGs are saved as drawn, at quality 95.
    void jpg(const QString &name, const QImage &image) { save(name, image, "JPG", 95); }

private:
    // Writes the same image to each directory in turn. The first failure throws, so any
    // directories before it already hold the new file.
    void save(const QString &name, const QImage &image, const char *format, int quality)
    {
        for (const QString &dir : dirs_) {
            const QString path = QDir(dir).filePath(name);
            if (!image.save(path, format, quality))
                throw std::runtime_error("cannot write " + path.toStdString());
        }
    }

    QStringList dirs_;
};

void generate(const QString &paramsPath, const QStringList &dirs)
{
    // Every output directory is made before the parameters are read, so a bad XML file still
    // leaves them created.
    for (const QString &dir : dirs)
        if (!QDir().mkpath(dir))
            throw std::runtime_error("cannot make " + dir.toStdString());

    QFile file(paramsPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + paramsPath.toStdString());
    const QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    // pugixml reads the whole file from memory; a parse error throws with pugixml's description of
    // the error.
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    if (!parsed)
        throw std::runtime_error(paramsPath.toStdString() + ": " + parsed.description());

    Writer out(dirs);
    bool haveX = false;
    // The XPath picks every profession element at any depth, in document order. A repeated
    // abbreviation writes the same file again.
    for (const pugi::xpath_node &n : doc.select_nodes("//profession")) {
        const QString abbr = QString::fromUtf8(n.node().attribute("abbr").value());
        // A slash or backslash is refused so that the abbreviation stays a plain file name inside
        // each directory.
        if (abbr.isEmpty() || abbr.contains(QLatin1Char('/')) || abbr.contains(QLatin1Char('\\')))
            throw std::runtime_error("a profession without a usable abbreviation");
        out.png(abbr + QStringLiteral(".png"), professionIcon(abbr));
        haveX = haveX || abbr == QLatin1String("X");
    }
    // "?" and empty abbreviations are shown with the "X" icon, so it is always there.
    if (!haveX)
        out.png(QStringLiteral("X.png"), professionIcon(QStringLiteral("X")));

    for (const pugi::xpath_node &n : doc.select_nodes("//skill")) {
        const pugi::xml_node skill = n.node();
        const QString id = QString::fromUtf8(skill.attribute("id").value());
        bool ok = false;
        const int number = id.toInt(&ok);
        // The id must be a positive decimal written in its shortest form. "12" passes, while
        // "012", "+12" and "0" fail, since QString::number gives back "12" or fails the positive
        // test.
        if (!ok || number <= 0 || QString::number(number) != id)
            throw std::runtime_error("a skill with the id '" + id.toStdString() + "'");
        // A missing prof attribute gives grey, and a missing name gives "?". A missing or zero
        // elite attribute means not elite, since as_int() returns 0 for an absent attribute.
        out.jpg(id + QStringLiteral(".jpg"),
                skillPicture(QString::fromUtf8(skill.attribute("prof").value()),
                             QString::fromUtf8(skill.child("name").text().get()),
                             skill.attribute("elite").as_int() > 0));
    }

    // Each entry yields a small icon named as given and a large one with "40" added to the name.
    const std::pair<const char *, Painter> costs[] = {
        {"adre", drawAdrenaline}, {"ener", drawEnergy},   {"cast", drawCasting},
        {"rech", drawRecharge},   {"eregen", drawUpkeep},
    };
    for (const auto &[name, draw] : costs) {
        out.png(QLatin1String(name) + QStringLiteral(".png"), costIcon(draw, false));
        out.png(QLatin1String(name) + QStringLiteral("40.png"), costIcon(draw, true));
    }

    out.png(QStringLiteral("trash.png"), trashPicture());
    const std::pair<const char *, Painter> buttons[] = {
        {"folder", drawFolder}, {"rename", drawRename}, {"add", drawAdd},
        {"delete", drawDelete}, {"refresh", drawRefresh}, {"bindump", drawBinDump},
        {"save", drawSave},     {"exit", drawExit},     {"ok", drawOk},
        {"cancel", drawCancel},
    };
    for (const auto &[name, draw] : buttons)
        out.png(QLatin1String(name) + QStringLiteral(".png"), buttonIcon(draw));
}

} // namespace

int main(int argc, char **argv)
{
    // Needs the parameters file and at least one directory. Exit code 2 means wrong usage, and 1
    // means the generation failed.
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen_img <params.xml> <img-dir> [<img-dir>...]\n");
        return 2;
    }
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before the font database is used or any text is drawn.
    QGuiApplication app(argc, argv);
    // The first file that loads and names a family wins. If neither does, gFontFamily stays empty
    // and boldFont() uses the default font.
    for (const char *path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
            gFontFamily = QFontDatabase::applicationFontFamilies(id).first();
            break;
        }
    }
    QStringList dirs;
    // Every argument after the parameters file is an output directory, decoded in the local 8-bit
    // encoding.
    for (int i = 2; i < argc; ++i)
        dirs << QString::fromLocal8Bit(argv[i]);
    try {
        // Any error from generate() is reported as one line on stderr.
        generate(QString::fromLocal8Bit(argv[1]), dirs);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gen_img: %s\n", e.what());
        return 1;
    }
    return 0;
}

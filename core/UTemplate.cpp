// TTemplate: the template-code codec, with the editor's and the viewer's template reset.
//
// The codec works on bit texts: "0"/"1" strings, each numeric field least significant bit first.
// Decode and Encode run on every edit, so they keep their bit texts in char buffers on the stack
// and write the public strings (FCode, FDump) in place, reusing their capacity; FBits is a view
// of the code; the labels of the dump rows are made once.
//
// A typed or loaded code may be millions of characters long, and Decode runs on every keystroke:
// it checks each character once and spells out the bits of no more characters than the longest
// record can read, so its cost stays a single pass over the text with no memory of its own.
#include "UTemplate.h"
#include "Common.h"
#include "Exceptions.h"
#include "params.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6 bits of each alphabet position, least significant bit first ("B" -> "100000").
constexpr std::array<std::array<char, 6>, 64> MakeSextets()
{
    std::array<std::array<char, 6>, 64> t{};
    for (int i = 0; i < 64; ++i)
        for (int k = 0; k < 6; ++k)
            t[i][k] = ((i >> k) & 1) ? '1' : '0';
    return t;
}
constexpr std::array<std::array<char, 6>, 64> kSextets = MakeSextets();

constexpr char kTypeAndVersion[] = "0111000000";

constexpr int kMaxProf = 15;
constexpr int kMaxAttrCount = 15;
constexpr int kMaxAttrId = 63;
constexpr int kMaxRank = 15;
constexpr int kMaxSkillId = (1 << 23) - 1;
// The longest record Encode writes once the values are in range.
constexpr int kMaxRecordBits = 30 + 10 * kMaxAttrCount + 8 * 23;
// The most bits Decode reads: the type and version, the four 4-bit fields, 15 attributes with
// ids up to 19 bits wide, the skill-id width and eight ids up to 23 bits wide. Code characters
// after the first kMaxReadChars are never read, only checked against the alphabet.
constexpr int kMaxReadBits = 4 + 6 + 16 + kMaxAttrCount * (15 + 4 + 4) + 4 + 8 * (15 + 8);
constexpr int kMaxReadChars = (kMaxReadBits + 5) / 6;

// The labels of the dump rows, made once. Decode reads at most 15 attributes (a 4-bit count),
// Encode writes at most 15.
struct TLabels {
    QString Prof1 = QStringLiteral("Prof 1");
    QString Prof2 = QStringLiteral("Prof 2");
    QString AttrNumber = QStringLiteral("Attributes number");
    QString AttrSize = QStringLiteral("Attributes size +4");
    QString AttrValue = QStringLiteral("Attribute value");
    QString SkillsSizeEncode = QStringLiteral("Skills size +8");
    QString SkillSizeDecode = QStringLiteral("Skill size +8");
    std::array<QString, kMaxAttrCount + 1> Attr; // [n] = "Attribute #n", n from 1
    std::array<QString, 9> Skill;                // [n] = "Skill #n", n from 1

    TLabels()
    {
        for (int n = 1; n <= kMaxAttrCount; ++n)
            Attr[n] = QStringLiteral("Attribute #") + IntToText(n);
        for (int n = 1; n <= 8; ++n)
            Skill[n] = QStringLiteral("Skill #") + IntToText(n);
    }
};

const TLabels &Labels()
{
    static const TLabels labels;
    return labels;
}

// "00" to "99", two characters each, for writing numbers two digits at a time.
constexpr std::array<char16_t, 200> MakeDigitPairs()
{
    std::array<char16_t, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        t[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return t;
}
constexpr std::array<char16_t, 200> kDigitPairs = MakeDigitPairs();

// The number of characters of the decimal text of V, its minus sign included.
int DecimalLength(int V)
{
    unsigned magnitude = static_cast<unsigned>(V);
    int length = 1;
    if (V < 0) {
        magnitude = 0u - magnitude;
        ++length;
    }
    for (unsigned limit = 10; magnitude >= limit; limit *= 10) {
        ++length;
        if (limit == 1000000000u)
            break;
    }
    return length;
}

// Writes the decimal text of V, Length characters (from DecimalLength), at P; returns its end.
char16_t *PutDecimal(char16_t *P, int V, int Length)
{
    unsigned magnitude = static_cast<unsigned>(V);
    if (V < 0) {
        *P = u'-';
        magnitude = 0u - magnitude;
    }
    char16_t *const end = P + Length;
    char16_t *d = end;
    while (magnitude >= 100) {
        const unsigned pair = magnitude % 100;
        magnitude /= 100;
        d -= 2;
        d[0] = kDigitPairs[2 * pair];
        d[1] = kDigitPairs[2 * pair + 1];
    }
    if (magnitude >= 10) {
        d[-2] = kDigitPairs[2 * magnitude];
        d[-1] = kDigitPairs[2 * magnitude + 1];
    } else {
        d[-1] = static_cast<char16_t>(u'0' + magnitude);
    }
    return end;
}

[[noreturn]] void ThrowRange(const QString &What)
{
    throw EConvertError(QStringLiteral("Cannot encode the template: ") + What);
}

} // namespace

// ---- life and reset ----------------------------------------------------------------------------

TTemplate::TTemplate(TProfReset Reset)
    : FReset(Reset)
{
    FDump.reserve(2048); // a full dump (15 attributes) takes about 2,000 characters
    FCode.reserve(kMaxRecordBits / 6 + 1);
    Clear();
}

void TTemplate::Clear()
{
    const int reset = FReset == TProfReset::MinusOne ? -1 : 0;
    FProf1 = reset;
    FProf2 = reset;
    FProf1Abbr.clear();
    FProf2Abbr.clear();
    FAttrCount = 0;
    FAttrBits = 0;
    FSkillBits = 0;
    ResetDump();
    FAttrNames.clear();
    FAttrValues.Clear();
    FSkills.Clear();
    for (int i = 0; i < 8; ++i)
        FSkills.Add(0);
    FValid = false;
}

void TTemplate::SetProfessions(const QString &Abbr1, const QString &Abbr2)
{
    FProf1 = ProfKeyByAbbr(Abbr1);
    FProf1Abbr = FProf1 == 0 ? QString() : Abbr1;
    FProf2 = ProfKeyByAbbr(Abbr2);
    FProf2Abbr = FProf2 == 0 ? QString() : Abbr2;
}

// ---- dump and fields ---------------------------------------------------------------------------

void TTemplate::ResetDump()
{
    static constexpr char16_t header[] = u"0111000000,-,0,Header\r\n";
    if (FDump.isDetached()) {
        FDump.resize(0);
    } else { // a caller holds the last dump: start a buffer of our own
        FDump = QString();
        FDump.reserve(2048);
    }
    FDump.append(reinterpret_cast<const QChar *>(header), std::size(header) - 1);
    FBitPos = 10;
}

void TTemplate::AddDumpRow(const char *Bits, int Length, int Value, const QString &Label)
{
    // The row is measured first and written in place at the end of FDump: bits, value, offset
    // and label, each of the first three followed by ",", then CR LF.
    const int valueLength = DecimalLength(Value);
    const int offsetLength = DecimalLength(FBitPos);
    const qsizetype labelLength = Label.size();
    const qsizetype old = FDump.size();
    FDump.resize(old + Length + valueLength + offsetLength + labelLength + 5);
    char16_t *p = reinterpret_cast<char16_t *>(FDump.data()) + old;
    for (int i = 0; i < Length; ++i)
        *p++ = static_cast<unsigned char>(Bits[i]);
    *p++ = u',';
    p = PutDecimal(p, Value, valueLength);
    *p++ = u',';
    p = PutDecimal(p, FBitPos, offsetLength);
    *p++ = u',';
    std::memcpy(p, Label.constData(), labelLength * sizeof(char16_t));
    p += labelLength;
    *p++ = u'\r';
    *p = u'\n';
}

char *TTemplate::WriteField(char *Out, int Value, int Width, const QString &Label)
{
    char *p = Out;
    if (Value > 0)
        for (unsigned v = static_cast<unsigned>(Value); v != 0; v >>= 1)
            *p++ = (v & 1u) ? '1' : '0';
    while (p - Out < Width)
        *p++ = '0';
    const int length = static_cast<int>(p - Out);
    AddDumpRow(Out, length, Value, Label);
    FBitPos += length;
    return p;
}

void TTemplate::WriteBits(int Value, int Width, QString &Field, const QString &Label)
{
    QVarLengthArray<char, 64> buffer(std::max(Width, 31));
    const char *end = WriteField(buffer.data(), Value, Width, Label);
    Field = QString::fromLatin1(buffer.data(), end - buffer.data());
}

int TTemplate::ReadField(const char *Bits, int Width, const QString &Label)
{
    // Widths come from 4-bit codes: at most 19 (attribute ids) or 23 (skill ids).
    char reversed[32];
    unsigned value = 0;
    for (int i = 0; i < Width; ++i) {
        reversed[Width - 1 - i] = Bits[i];
        value |= unsigned(Bits[i] == '1') << i;
    }
    AddDumpRow(reversed, Width, static_cast<int>(value), Label);
    FBitPos += Width;
    return static_cast<int>(value);
}

void TTemplate::BitsToCode(const char *Bits, qsizetype Length)
{
    const qsizetype whole = Length / 6; // groups without fill
    const qsizetype groups = (Length + 5) / 6;
    if (FCode.isDetached())
        FCode.resize(groups);
    else // shared with a caller's text: a new buffer rather than a copy to overwrite
        FCode = QString(groups, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(FCode.data());
    for (qsizetype g = 0; g < whole; ++g) {
        const char *b = Bits + g * 6;
        const unsigned index = unsigned(b[0] == '1') | unsigned(b[1] == '1') << 1 |
                               unsigned(b[2] == '1') << 2 | unsigned(b[3] == '1') << 3 |
                               unsigned(b[4] == '1') << 4 | unsigned(b[5] == '1') << 5;
        out[g] = static_cast<unsigned char>(kAlphabet[index]);
    }
    if (whole < groups) { // the last group, filled with "0"
        unsigned index = 0;
        for (qsizetype i = whole * 6; i < Length; ++i)
            index |= unsigned(Bits[i] == '1') << (i - whole * 6);
        out[whole] = static_cast<unsigned char>(kAlphabet[index]);
    }
}

// ---- decode ------------------------------------------------------------------------------------

void TTemplate::Decode()
{
    Clear();

    // A character outside the alphabet anywhere: no bits at all.
    const qsizetype codeLength = FCode.size();
    const QChar *code = FCode.constData();
    for (qsizetype i = 0; i < codeLength; ++i) {
        if (Base64Index(code[i]) < 0) {
            FBits.Clear();
            return;
        }
    }
    const qsizetype total = codeLength * 6;

    // Code to bits, 6 bits per character, least significant bit first: only as many characters
    // as a record can read. Every read below is checked against total, the bits of the whole
    // code, and ends within the first kMaxReadBits.
    const qsizetype spelled = std::min<qsizetype>(codeLength, kMaxReadChars);
    char bits[kMaxReadChars * 6];
    for (qsizetype i = 0; i < spelled; ++i)
        std::memcpy(bits + i * 6, kSextets[Base64Index(code[i])].data(), 6);

    const TLabels &labels = Labels();
    qsizetype pos = 0; // the bits before pos are dropped
    auto left = [&] { return total - pos; };
    // Every stop leaves the bit text of the whole code in FBits.
    auto stop = [&] { FBits = TBitText(FCode, 0, total); };

    try {
        if (total >= 4 && std::memcmp(bits, "0111", 4) == 0)
            pos = 4; // the type field is optional
        if (left() < 23)
            return stop();
        if (std::memcmp(bits + pos, "000000", 6) != 0)
            return stop();
        pos += 6;

        FProf1 = ReadField(bits + pos, 4, labels.Prof1);
        FProf1Abbr = ProfAbbrByKey(FProf1);
        if (FProf1Abbr.isEmpty())
            return stop();
        FProf2 = ReadField(bits + pos + 4, 4, labels.Prof2);
        FProf2Abbr = ProfAbbrByKey(FProf2);
        if (FProf2Abbr.isEmpty())
            return stop();
        FAttrCount = ReadField(bits + pos + 8, 4, labels.AttrNumber);
        FAttrBits = ReadField(bits + pos + 12, 4, labels.AttrSize) + 4;
        pos += 16;

        for (int n = 1; n <= FAttrCount; ++n) {
            if (left() < FAttrBits + 4)
                return stop();
            const int id = ReadField(bits + pos, FAttrBits, labels.Attr[n]);
            QString abbr = AttrAbbrByKey(id);
            if (abbr.isEmpty())
                return stop();
            const int rank = ReadField(bits + pos + FAttrBits, 4, labels.AttrValue);
            FAttrNames.append(std::move(abbr));
            FAttrValues.Add(rank);
            pos += FAttrBits + 4;
        }

        if (left() < 4)
            return stop();
        FSkillBits = ReadField(bits + pos, 4, labels.SkillSizeDecode) + 8;
        pos += 4;

        for (int slot = 1; slot <= 8; ++slot) {
            if (left() < FSkillBits)
                return stop();
            const int id = ReadField(bits + pos, FSkillBits, labels.Skill[slot]);
            pos += FSkillBits;
            FSkills.SetItem(slot - 1, id);
        }
    } catch (...) {
        // A lookup raised: the template holds what was read, FBits the whole code's bits.
        stop();
        throw;
    }

    FBits = TBitText(FCode, pos, left()); // the fill and whatever follows it
    FValid = true;
}

// ---- encode ------------------------------------------------------------------------------------

void TTemplate::Encode()
{
    // Check every value against its field before anything changes.
    if (FProf1 > kMaxProf)
        ThrowRange(QStringLiteral("the primary profession id %1 is above %2, the largest its "
                                  "4-bit field holds.")
                       .arg(FProf1)
                       .arg(kMaxProf));
    if (FProf2 > kMaxProf)
        ThrowRange(QStringLiteral("the secondary profession id %1 is above %2, the largest its "
                                  "4-bit field holds.")
                       .arg(FProf2)
                       .arg(kMaxProf));
    const int attrCount = static_cast<int>(FAttrNames.size());
    if (attrCount > kMaxAttrCount)
        ThrowRange(QStringLiteral("%1 attributes are more than %2, the largest count its 4-bit "
                                  "field holds.")
                       .arg(attrCount)
                       .arg(kMaxAttrCount));
    std::array<int, kMaxAttrCount> attrIds{};
    std::array<int, kMaxAttrCount> ranks{};
    for (int i = 0; i < attrCount; ++i) {
        attrIds[i] = AttrKeyByAbbr(FAttrNames.at(i));
        if (attrIds[i] > kMaxAttrId)
            ThrowRange(QStringLiteral("the attribute \"%1\" has the id %2, above %3, the largest "
                                      "its 6-bit field holds.")
                           .arg(FAttrNames.at(i))
                           .arg(attrIds[i])
                           .arg(kMaxAttrId));
        ranks[i] = FAttrValues.GetItem(i);
        if (ranks[i] > kMaxRank)
            ThrowRange(QStringLiteral("the attribute \"%1\" has the rank %2, above %3, the "
                                      "largest its 4-bit field holds.")
                           .arg(FAttrNames.at(i))
                           .arg(ranks[i])
                           .arg(kMaxRank));
    }
    std::array<int, 8> skills{};
    int largest = 0;
    for (int slot = 0; slot < 8; ++slot) {
        skills[slot] = FSkills.GetItem(slot);
        if (skills[slot] > kMaxSkillId)
            ThrowRange(QStringLiteral("the skill id %1 in slot %2 is above %3 (2^23 - 1), the "
                                      "largest a skill-id field holds.")
                           .arg(skills[slot])
                           .arg(slot + 1)
                           .arg(kMaxSkillId));
        largest = std::max(largest, skills[slot]);
    }
    // Skill-id width: the base-2 digits of the largest id, at least 8; 11 for an empty bar.
    const int width =
        largest > 0 ? std::max(8, static_cast<int>(std::bit_width(static_cast<unsigned>(largest))))
                    : 11;

    const TLabels &labels = Labels();
    ResetDump();
    char bits[kMaxRecordBits + 32];
    std::memcpy(bits, kTypeAndVersion, 10);
    char *p = bits + 10;
    p = WriteField(p, FProf1, 4, labels.Prof1);
    p = WriteField(p, FProf2, 4, labels.Prof2);
    p = WriteField(p, attrCount, 4, labels.AttrNumber);
    p = WriteField(p, 2, 4, labels.AttrSize);
    for (int i = 0; i < attrCount; ++i) {
        p = WriteField(p, attrIds[i], 6, labels.Attr[i + 1]);
        p = WriteField(p, ranks[i], 4, labels.AttrValue);
    }
    p = WriteField(p, width - 8, 4, labels.SkillsSizeEncode);
    for (int slot = 0; slot < 8; ++slot)
        p = WriteField(p, skills[slot], width, labels.Skill[slot + 1]);

    const qsizetype length = p - bits;
    FBits.Clear(); // lets go of the last code, so that BitsToCode can rewrite its buffer
    BitsToCode(bits, length);
    FBits = TBitText(FCode, 0, length);
}

// ---- forum text --------------------------------------------------------------------------------

QString TTemplate::GetBBCode() const
{
    QString text;
    text.reserve(256);
    text += QLatin1String("[build prof=");
    text += FProf1Abbr;
    if (FProf1Abbr != FProf2Abbr) {
        text += QLatin1Char('/');
        text += FProf2Abbr;
    }
    for (qsizetype i = 0; i < FAttrNames.size(); ++i) {
        text += QLatin1Char(' ');
        text += FAttrNames.at(i);
        text += QLatin1Char('=');
        text += IntToText(FAttrValues.GetItem(static_cast<int>(i)));
    }
    text += QLatin1Char(']');
    for (int slot = 0; slot < FSkills.Count(); ++slot) {
        const int id = FSkills.GetItem(slot);
        const TXmlNode node = SkillNode(id);
        if (node) {
            text += QLatin1Char('[');
            text += SkillNodeName(node);
            text += QLatin1Char(']');
        } else {
            text += QLatin1String("[Unknown skill id ");
            text += IntToText(id);
            text += QLatin1Char(']');
        }
    }
    text += QLatin1String("[/build]");
    return text;
}

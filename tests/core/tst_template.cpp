// TTemplate: the template-code codec, with the editor's and the viewer's template reset.
#include "Common.h"
#include "Exceptions.h"
#include "UTemplate.h"
#include "params.h"
#include "ThrownMessage.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <pugixml.hpp>

namespace {

// The game data of these tests (the params.xml schema). Profession ids 11 to 14 and attribute ids
// 26 to 28 and 45 to 62 are deliberately missing; id 0 of the professions is "X"; no skill has
// the id 0. Attribute 64 exists only to test Encode's range check.
const char *const kFixture = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<params>
  <professions>
    <profession nom="Warrior" abbr="W"/>
    <profession nom="Monk" abbr="Mo"/>
  </professions>
  <profs>
    <prof key="0" value="X"/>
    <prof key="1" value="W"/>
    <prof key="2" value="R"/>
    <prof key="3" value="Mo"/>
    <prof key="4" value="N"/>
    <prof key="5" value="Me"/>
    <prof key="6" value="E"/>
    <prof key="7" value="A"/>
    <prof key="8" value="Rt"/>
    <prof key="9" value="P"/>
    <prof key="10" value="D"/>
    <prof key="15" value="Q"/>
    <prof key="16" value="Over"/>
  </profs>
  <attrs>
    <attr key="0" value="FC"/>   <attr key="1" value="Ill"/>  <attr key="2" value="Dom"/>
    <attr key="3" value="Insp"/> <attr key="4" value="Blo"/>  <attr key="5" value="Dea"/>
    <attr key="6" value="SR"/>   <attr key="7" value="Cur"/>  <attr key="8" value="Air"/>
    <attr key="9" value="Ear"/>  <attr key="10" value="Fir"/> <attr key="11" value="Wat"/>
    <attr key="12" value="ES"/>  <attr key="13" value="Hea"/> <attr key="14" value="Smi"/>
    <attr key="15" value="Pro"/> <attr key="16" value="DF"/>  <attr key="17" value="Str"/>
    <attr key="18" value="Axe"/> <attr key="19" value="Ham"/> <attr key="20" value="Swo"/>
    <attr key="21" value="Tac"/> <attr key="22" value="BM"/>  <attr key="23" value="Exp"/>
    <attr key="24" value="WS"/>  <attr key="25" value="Mar"/> <attr key="29" value="Dag"/>
    <attr key="30" value="DA"/>  <attr key="31" value="SA"/>  <attr key="32" value="Com"/>
    <attr key="33" value="Res"/> <attr key="34" value="Cha"/> <attr key="35" value="CS"/>
    <attr key="36" value="SP"/>  <attr key="37" value="Spe"/> <attr key="38" value="Cmd"/>
    <attr key="39" value="Mot"/> <attr key="40" value="Lea"/> <attr key="41" value="Scy"/>
    <attr key="42" value="WP"/>  <attr key="43" value="EP"/>  <attr key="44" value="Mys"/>
    <attr key="63" value="Top"/> <attr key="64" value="Wide"/>
  </attrs>
  <skills>
    <skill id="1" prof_attr="X-X"><name>Healing Signet</name></skill>
    <skill id="300" prof_attr="Mo-Hea"><name>Orison of Healing</name></skill>
    <skill id="5" prof_attr="E-Fir"><name>Élan, vital</name></skill>
  </skills>
</params>
)XML";

// Every dump starts with this row: the ten fixed header bits, "-" for no value, and offset 0. A
// fresh template, or a decode that stops before any field, holds just this row.
const QString kHeader = QStringLiteral("0111000000,-,0,Header\r\n");

// ---- independent helpers: bit texts and codes as the format describes them ----

// Value (0 or above) in Width bits, least significant bit first.
QString Field(int Value, int Width)
{
    // The i < 31 guard keeps each shift inside the int, so bits beyond 30 come out as zeros. For
    // example, Field(12, 4) reads bits 0 to 3 of binary 1100 and gives "0011".
    QString s;
    for (int i = 0; i < Width; ++i)
        s += i < 31 && (Value >> i) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Index i in this alphabet is the code character for six bits whose least-significant-first value
// is i.
const QString kAlphabet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

QString CodeOf(QString Bits)
{
    // The bits are padded with zeros to whole six-bit groups, since a code only holds whole
    // characters.
    while (Bits.size() % 6 != 0)
        Bits += QLatin1Char('0');
    QString code;
    // Each group is read least significant bit first. For example, "011100" is 2 + 4 + 8 = 14, the
    // letter 'O'.
    for (qsizetype g = 0; g < Bits.size(); g += 6) {
        int index = 0;
        for (int k = 0; k < 6; ++k)
            if (Bits[g + k] == QLatin1Char('1'))
                index |= 1 << k;
        code += kAlphabet[index];
    }
    return code;
}

QString BitsOf(const QString &Code)
{
    QString bits;
    // This is the inverse of CodeOf, giving six bits per character. It is meant for characters of
    // kAlphabet.
    for (const QChar c : Code)
        bits += Field(static_cast<int>(kAlphabet.indexOf(c)), 6);
    return bits;
}

// Copies a TIntegerList into a QList so that QCOMPARE can compare and print both sides.
QList<int> Items(const TIntegerList &L)
{
    QList<int> r;
    for (int i = 0; i < L.Count(); ++i)
        r.append(L.GetItem(i));
    return r;
}

void SetSkills(TTemplate &T, const QList<int> &Ids)
{
    // All eight slots are written, with zero for slots beyond Ids, so a short list also clears the
    // rest of the bar.
    for (int i = 0; i < 8; ++i)
        T.FSkills.SetItem(i, i < Ids.size() ? Ids[i] : 0);
}

// Names and ranks are parallel lists, and adding to both keeps their lengths equal. Encode needs
// that: one rank short raises a list index error.
void AddAttribute(TTemplate &T, const QString &Abbr, int Rank)
{
    T.FAttrNames.append(Abbr);
    T.FAttrValues.Add(Rank);
}

// Builds one dump row, "bits,value,offset,label", ended by CR LF as the codec writes it.
QString Row(const QString &Bits, const QString &Value, int Offset, const QString &Label)
{
    return Bits + QLatin1Char(',') + Value + QLatin1Char(',') + QString::number(Offset) +
           QLatin1Char(',') + Label + QStringLiteral("\r\n");
}
QString Row(const QString &Bits, int Value, int Offset, const QString &Label)
{
    return Row(Bits, QString::number(Value), Offset, Label);
}

QStringList DumpRows(const QString &Dump)
{
    // The last row also ends in CR LF, so the split yields an empty last piece, which is dropped.
    QStringList rows = Dump.split(QStringLiteral("\r\n"));
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// The worked example: professions 1 and 3, attribute 17 at rank 12, skill 300 in slot 1,
// skill 1 in slot 8.
void MakeExampleBuild(TTemplate &T)
{
    // The fields add up to 112 bits. The two professions and the attribute count take 4 bits each,
    // and the id width code 2 gives 2 + 4 = 6 bits for id 17. The rank takes 4 bits, and skill
    // width code 1 gives 1 + 8 = 9 bits for 300: 30 + 10 + 8 * 9 = 112.
    T.FProf1 = 1;
    T.FProf2 = 3;
    AddAttribute(T, QStringLiteral("Str"), 12);
    SetSkills(T, {300, 0, 0, 0, 0, 0, 0, 1});
}

const char *const kExampleCode = "OQMhExBLBAAAAAAAACA";

QString ExampleDump(bool Encoded)
{
    // Encode shows each row's bits least significant first, as Field writes them. Decode shows
    // them most significant first, so the text is reversed for a decoded dump: 12 is "0011"
    // encoded and "1100" decoded.
    auto b = [Encoded](const char *Lsb) {
        QString s = QString::fromLatin1(Lsb);
        if (!Encoded)
            std::reverse(s.begin(), s.end());
        return s;
    };
    QString d = kHeader;
    d += Row(b("1000"), 1, 10, QStringLiteral("Prof 1"));
    d += Row(b("1100"), 3, 14, QStringLiteral("Prof 2"));
    d += Row(b("1000"), 1, 18, QStringLiteral("Attributes number"));
    d += Row(b("0100"), 2, 22, QStringLiteral("Attributes size +4"));
    d += Row(b("100010"), 17, 26, QStringLiteral("Attribute #1"));
    d += Row(b("0011"), 12, 32, QStringLiteral("Attribute value"));
    // The decoder's label for this row lacks the 's' of "Skills"; the offsets are the same either
    // way.
    d += Row(b("1000"), 1, 36,
             Encoded ? QStringLiteral("Skills size +8") : QStringLiteral("Skill size +8"));
    d += Row(b("001101001"), 300, 40, QStringLiteral("Skill #1"));
    // Slots 2 to 7 hold id 0, nine zero bits that read the same in both directions, at offsets 49,
    // 58, and so on up to 94.
    for (int n = 2; n <= 7; ++n)
        d += Row(QStringLiteral("000000000"), 0, 40 + 9 * (n - 1),
                 QStringLiteral("Skill #%1").arg(n));
    // Slot 8 starts at 40 + 9 * 7 = 103 and ends the record at bit 112.
    d += Row(b("100000000"), 1, 103, QStringLiteral("Skill #8"));
    return d;
}

} // namespace

class TstTemplate : public QObject {
    Q_OBJECT

    pugi::xml_document FDoc;

    // The profession and attribute ids the fixture knows, for the random builds.
    const QList<int> FProfIds{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15};
    // Attribute ids the fixture knows, filled once by initTestCase and drawn from by the round
    // trips.
    QList<int> FAttrIds;

private Q_SLOTS:
    void initTestCase()
    {
        // The lookups read the global game document, so it is set before any test runs and cleared
        // after the last one.
        QVERIFY(FDoc.load_string(kFixture));
        SetGameDocument(&FDoc);
        // The ids are 0 to 44 without the gap 26 to 28, plus 63. 64 needs seven bits, and the
        // round trip expects every id to fit the 6-bit field.
        for (int id = 0; id <= 44; ++id)
            if (id < 26 || id > 28)
                FAttrIds.append(id);
        FAttrIds.append(63);
        // The fixture as the lookups see it.
        QCOMPARE(ProfAbbrByKey(3), QStringLiteral("Mo"));
        QCOMPARE(AttrAbbrByKey(17), QStringLiteral("Str"));
        QCOMPARE(AttrKeyByAbbr(QStringLiteral("Str")), 17);
    }
    void cleanupTestCase() { SetGameDocument(nullptr); }

    // ---- fresh template ----
    void freshTemplate_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::newRow("editor reset (0)") << false;
        QTest::newRow("viewer reset (-1)") << true;
    }
    void freshTemplate()
    {
        QFETCH(bool, viewer);
        // The reset mode decides what the professions start at and return to: 0 for the editor, -1
        // for the viewer.
        TTemplate t(viewer ? TTemplate::TProfReset::MinusOne : TTemplate::TProfReset::Zero);
        const int reset = viewer ? -1 : 0;
        QCOMPARE(t.FProf1, reset);
        QCOMPARE(t.FProf2, reset);
        QVERIFY(t.FProf1Abbr.isEmpty());
        QVERIFY(t.FProf2Abbr.isEmpty());
        QVERIFY(t.FCode.isEmpty());
        // There are no bits before any Encode or Decode. FBitPos starts at 10, just after the
        // header bits that kHeader's row stands for.
        QVERIFY(t.FBits.toString().isEmpty());
        QCOMPARE(t.FAttrCount, 0);
        QCOMPARE(t.FAttrBits, 0);
        QCOMPARE(t.FSkillBits, 0);
        QCOMPARE(t.FDump, kHeader);
        QCOMPARE(t.FBitPos, 10);
        QVERIFY(t.FAttrNames.isEmpty());
        QCOMPARE(t.FAttrValues.Count(), 0);
        // The bar always has eight slots, all zero at the start.
        QCOMPARE(Items(t.FSkills), QList<int>(8, 0));
        QCOMPARE(t.FValid, false);
    }

    void freshTemplateEncodes_data() { freshTemplate_data(); }
    void freshTemplateEncodes()
    {
        // The viewer's -1 ids are written as zeros; their rows show -1.
        QFETCH(bool, viewer);
        TTemplate t(viewer ? TTemplate::TProfReset::MinusOne : TTemplate::TProfReset::Zero);
        const QString profValue = viewer ? QStringLiteral("-1") : QStringLiteral("0");
        t.Encode();
        QCOMPARE(t.FCode, QStringLiteral("OAAgMAAAAAAAAAAAAAAA"));
        // 118 bits are the 30 fixed bits plus eight empty slots of 11 bits each. 11 is the width
        // for a bar with no positive id, stored as code 3 (3 + 8).
        QCOMPARE(t.FBits.toString().size(), 118);
        // The bits are the header, three zero fields (both professions and the attribute count),
        // id width code 2 as "0100", skill width code 3 as "1100", and 88 zero bits.
        QCOMPARE(t.FBits.toString(), QStringLiteral("0111000000") + QStringLiteral("0000").repeated(3) +
                              QStringLiteral("0100") + QStringLiteral("1100") +
                              QString(88, QLatin1Char('0')));
        QString dump = kHeader;
        dump += Row(QStringLiteral("0000"), profValue, 10, QStringLiteral("Prof 1"));
        dump += Row(QStringLiteral("0000"), profValue, 14, QStringLiteral("Prof 2"));
        dump += Row(QStringLiteral("0000"), 0, 18, QStringLiteral("Attributes number"));
        dump += Row(QStringLiteral("0100"), 2, 22, QStringLiteral("Attributes size +4"));
        dump += Row(QStringLiteral("1100"), 3, 26, QStringLiteral("Skills size +8"));
        // Skill slots start at offset 30 and step by 11.
        const int offsets[8] = {30, 41, 52, 63, 74, 85, 96, 107};
        for (int n = 1; n <= 8; ++n)
            dump += Row(QString(11, QLatin1Char('0')), 0, offsets[n - 1],
                        QStringLiteral("Skill #%1").arg(n));
        QCOMPARE(t.FDump, dump);
        QCOMPARE(t.FBitPos, 118);
        // Encode leaves these as they are.
        QCOMPARE(t.FValid, false);
        QCOMPARE(t.FProf1, viewer ? -1 : 0);
        QCOMPARE(t.FAttrCount, 0);
        QCOMPARE(t.FSkillBits, 0);
    }

    void freshTemplateDecodes()
    {
        // The game data maps profession id 0 to "X", so the empty build decodes.
        TTemplate t;
        // This is the code that Encode gives for the empty build above.
        t.FCode = QStringLiteral("OAAgMAAAAAAAAAAAAAAA");
        t.Decode();
        QVERIFY(t.FValid);
        QCOMPARE(t.FProf1Abbr, QStringLiteral("X"));
        QCOMPARE(t.FProf2Abbr, QStringLiteral("X"));
        QCOMPARE(t.FSkillBits, 11);
        QCOMPARE(Items(t.FSkills), QList<int>(8, 0));
        // 118 bits fill 20 characters, which hold 120 bits, so the two pad bits stay in FBits.
        QCOMPARE(t.FBits.toString(), QStringLiteral("00"));
    }

    // ---- the worked example, both ways ----
    void exampleEncode()
    {
        TTemplate t;
        MakeExampleBuild(t);
        t.Encode();
        QCOMPARE(t.FCode, QString::fromLatin1(kExampleCode));
        QCOMPARE(t.FDump, ExampleDump(true));
        // The length is 30 fixed bits, one attribute of 6 + 4 bits, and eight slots of 9 bits.
        QCOMPARE(t.FBits.toString().size(), 30 + 10 + 8 * 9);
        // After Encode, FBits holds the record alone. The code's last character adds the two pad
        // bits that BitsOf shows.
        QCOMPARE(t.FBits.toString() + QStringLiteral("00"), BitsOf(t.FCode));
        // FBitPos ends at the record's length.
        QCOMPARE(t.FBitPos, 112);
    }

    void exampleDecode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rest");
        QTest::newRow("with type") << QString::fromLatin1(kExampleCode) << QStringLiteral("00");
        // Without the type field the record is 108 bits; the 19 characters hold 114.
        QTest::newRow("type-less") << QStringLiteral("AxESEHsEAAAAAAAAIAA")
                                   << QStringLiteral("000000");
    }
    void exampleDecode()
    {
        QFETCH(QString, code);
        QFETCH(QString, rest);
        TTemplate t;
        t.FCode = code;
        t.Decode();
        QVERIFY(t.FValid);
        // Decode leaves FCode as it was given.
        QCOMPARE(t.FCode, code);
        QCOMPARE(t.FProf1, 1);
        QCOMPARE(t.FProf2, 3);
        QCOMPARE(t.FProf1Abbr, QStringLiteral("W"));
        QCOMPARE(t.FProf2Abbr, QStringLiteral("Mo"));
        QCOMPARE(t.FAttrCount, 1);
        // The id width comes from code 2, 2 + 4 = 6 bits, and the skill width from code 1, 1 + 8 =
        // 9 bits.
        QCOMPARE(t.FAttrBits, 6);
        QCOMPARE(t.FSkillBits, 9);
        QCOMPARE(t.FAttrNames, QStringList{QStringLiteral("Str")});
        QCOMPARE(Items(t.FAttrValues), QList<int>{12});
        QCOMPARE(Items(t.FSkills), (QList<int>{300, 0, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(t.FBits.toString(), rest);
        QCOMPARE(t.FDump, ExampleDump(false)); // same offsets with and without the type field
        QCOMPARE(t.FBitPos, 112);

        // Encoding the decoded build gives back the code with its type field.
        t.Encode();
        QCOMPARE(t.FCode, QString::fromLatin1(kExampleCode));
        QCOMPARE(t.FDump, ExampleDump(true));
    }

    // ---- skill-id widths ----
    void skillWidth_data()
    {
        QTest::addColumn<QList<int>>("skills");
        QTest::addColumn<int>("width");
        // The width is the bit length of the largest id, but never below 8. For example, 100 needs
        // 7 bits and gets 8, 256 needs 9, and 3000 needs 12.
        QTest::newRow("largest 100") << QList<int>{100, 3} << 8;
        QTest::newRow("largest 255") << QList<int>{0, 255, 0, 1} << 8;
        QTest::newRow("largest 256") << QList<int>{256} << 9;
        QTest::newRow("largest 511") << QList<int>{511, 7} << 9;
        QTest::newRow("largest 512") << QList<int>{512} << 10;
        QTest::newRow("largest 2047") << QList<int>{0, 0, 0, 0, 0, 0, 0, 2047} << 11;
        QTest::newRow("largest 3000") << QList<int>{3000, 1, 2, 3, 4, 5, 6, 7} << 12;
        QTest::newRow("largest 2^23 - 1") << QList<int>{8388607, 1} << 23;
        // With no positive id the width is 11, the same as for the fresh template.
        QTest::newRow("empty bar") << QList<int>{} << 11;
        QTest::newRow("negative ids only") << QList<int>{-5, -1} << 11;
        // Negative ids are written as zeros and do not count toward the width, so 4 alone sets it
        // to 8.
        QTest::newRow("negative and 4") << QList<int>{-5, 4} << 8;
    }
    void skillWidth()
    {
        QFETCH(QList<int>, skills);
        QFETCH(int, width);
        TTemplate t;
        t.FProf1 = 1;
        t.FProf2 = 2;
        SetSkills(t, skills);
        t.Encode();
        // The length is 30 fixed bits with no attributes, then eight slots of the width.
        QCOMPARE(t.FBits.toString().size(), 30 + 8 * width);
        const QStringList rows = DumpRows(t.FDump);
        // The rows are the header, two professions, the attribute count and id width, the skill
        // width, and eight slots.
        QCOMPARE(rows.size(), 1 + 4 + 1 + 8);
        // The width is stored as width - 8 in four bits at offset 26. For example, width 9 is
        // stored as 1, written "1000".
        QCOMPARE(rows[5], Field(width - 8, 4) + QStringLiteral(",%1,26,Skills size +8").arg(width - 8));
        QCOMPARE(t.FBits.toString().mid(26, 4), Field(width - 8, 4));
        for (int slot = 0; slot < 8; ++slot) {
            const int id = slot < skills.size() ? skills[slot] : 0;
            // Each slot holds its id in its bits, with negatives clamped to 0, while its dump row
            // shows the id exactly as set.
            QCOMPARE(t.FBits.toString().mid(30 + slot * width, width), Field(std::max(id, 0), width));
            QCOMPARE(rows[6 + slot].section(QLatin1Char(','), 1, 1), QString::number(id));
        }

        // Decoding the code gives back the width, and the ids with every negative as 0.
        TTemplate d;
        d.FCode = t.FCode;
        d.Decode();
        QVERIFY(d.FValid);
        QCOMPARE(d.FSkillBits, width);
        QList<int> expected;
        for (int slot = 0; slot < 8; ++slot)
            expected.append(slot < skills.size() ? std::max(skills[slot], 0) : 0);
        QCOMPARE(Items(d.FSkills), expected);
    }

    // ---- decode failures ----
    void decodeFailure_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<bool>("noBits");   // FBits empty (else the bits of the whole code)
        QTest::addColumn<int>("prof1");     // -100: the reset value
        QTest::addColumn<int>("prof2");
        QTest::addColumn<QString>("abbr1");
        QTest::addColumn<QString>("abbr2");
        QTest::addColumn<int>("attrCount");
        QTest::addColumn<int>("attrBits");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("ranks");
        QTest::addColumn<int>("skillBits");
        QTest::addColumn<QList<int>>("skills");
        QTest::addColumn<QString>("lastRow"); // label of the dump's last row

        // R stands for the mode's reset value, 0 or -1, in the two profession columns.
        const int R = -100;
        const QString ex = QString::fromLatin1(kExampleCode);
        const QString type = QStringLiteral("0111");
        const QString version = QStringLiteral("000000");
        // head13 is 18 bits: type, version, and professions 1 and 3. attr17 is attribute 17 at
        // rank 12 in a 6-bit id field.
        const QString head13 = type + version + Field(1, 4) + Field(3, 4); // profs 1 and 3
        const QString attr17 = Field(17, 6) + Field(12, 4);
        const QList<int> noSkills(8, 0);
        const QString header = QStringLiteral("Header");

        // Every case runs once in each reset mode.
        for (const bool viewer : {false, true}) {
            const QString v = viewer ? QStringLiteral(" (viewer)") : QString();
            auto row = [&](const QString &name) -> QTestData & {
                return QTest::newRow(qPrintable(name + v));
            };

            // Any character outside the alphabet, here '=', stops the decode before a single bit
            // is read. FBits stays empty and the dump holds only the header row.
            row(QStringLiteral("'=' after the code"))
                << ex + QStringLiteral("=") << viewer << true << R << R << QString() << QString()
                << 0 << 0 << QStringList() << QList<int>() << 0 << noSkills << header;
            row(QStringLiteral("LF after the code"))
                << ex + QStringLiteral("\n") << viewer << true << R << R << QString() << QString()
                << 0 << 0 << QStringList() << QList<int>() << 0 << noSkills << header;
            row(QStringLiteral("CR LF after the code"))
                << ex + QStringLiteral("\r\n") << viewer << true << R << R << QString()
                << QString() << 0 << 0 << QStringList() << QList<int>() << 0 << noSkills
                << header;
            row(QStringLiteral("space inside"))
                << QStringLiteral("OQMhExBL BAAAAAAAACA") << viewer << true << R << R
                << QString() << QString() << 0 << 0 << QStringList() << QList<int>() << 0
                << noSkills << header;
            row(QStringLiteral("leading space"))
                << QStringLiteral(" ") + ex << viewer << true << R << R << QString() << QString()
                << 0 << 0 << QStringList() << QList<int>() << 0 << noSkills << header;
            row(QStringLiteral("non-Latin-1 character"))
                << ex + QChar(0x2022) << viewer << true << R << R << QString() << QString() << 0
                << 0 << QStringList() << QList<int>() << 0 << noSkills << header;
            // An empty code has no bits either. noBits is false here only because BitsOf of an
            // empty code is also empty.
            row(QStringLiteral("empty code"))
                << QString() << viewer << false << R << R << QString() << QString() << 0 << 0
                << QStringList() << QList<int>() << 0 << noSkills << header;
            // 24 bits: 20 after the type field.
            row(QStringLiteral("20 bits after the type"))
                << QStringLiteral("OAAA") << viewer << false << R << R << QString() << QString()
                << 0 << 0 << QStringList() << QList<int>() << 0 << noSkills << header;
            // 18 bits, no type field.
            row(QStringLiteral("18 bits without type"))
                << QStringLiteral("AAA") << viewer << false << R << R << QString() << QString()
                << 0 << 0 << QStringList() << QList<int>() << 0 << noSkills << header;
            // A failure in the header leaves the whole code's bits in FBits, both professions at
            // the reset value, and only the header row in the dump.
            row(QStringLiteral("version not 000000"))
                << CodeOf(type + QStringLiteral("100000") + QString(30, QLatin1Char('0')))
                << viewer << false << R << R << QString() << QString() << 0 << 0
                << QStringList() << QList<int>() << 0 << noSkills << header;
            // Only the four leading bits differ from a header the decoder accepts, and that is
            // enough to stop at the header.
            row(QStringLiteral("bit text begins with 1111"))
                << CodeOf(QStringLiteral("1111") + QString(38, QLatin1Char('0'))) << viewer
                << false << R << R << QString() << QString() << 0 << 0 << QStringList()
                << QList<int>() << 0 << noSkills << header;
            // 12 lies in the fixture's gap 11 to 14. FProf1 keeps the id read, but no abbreviation
            // is set, and the dump ends with this profession's row.
            row(QStringLiteral("unknown primary profession 12"))
                << CodeOf(type + version + Field(12, 4) + Field(3, 4) + QString(30, '0'))
                << viewer << false << 12 << R << QString() << QString() << 0 << 0
                << QStringList() << QList<int>() << 0 << noSkills << QStringLiteral("Prof 1");
            // The primary is kept with its abbreviation "W", and the secondary 13 is kept without
            // one.
            row(QStringLiteral("unknown secondary profession 13"))
                << CodeOf(type + version + Field(1, 4) + Field(13, 4) + QString(30, '0'))
                << viewer << false << 1 << 13 << QStringLiteral("W") << QString() << 0 << 0
                << QStringList() << QList<int>() << 0 << noSkills << QStringLiteral("Prof 2");
            // Two attributes announced, one present, 6 bits left for the second.
            row(QStringLiteral("too few bits for attribute 2"))
                << CodeOf(head13 + Field(2, 4) + Field(2, 4) + attr17 + QString(6, '0'))
                << viewer << false << 1 << 3 << QStringLiteral("W") << QStringLiteral("Mo") << 2
                << 6 << QStringList{QStringLiteral("Str")} << QList<int>{12} << 0 << noSkills
                << QStringLiteral("Attribute value");
            // Three attributes announced; 26 bits filled to 30 leave 4 for the first.
            row(QStringLiteral("too few bits for attribute 1"))
                << CodeOf(head13 + Field(3, 4) + Field(2, 4)) << viewer
                << false << 1 << 3 << QStringLiteral("W") << QStringLiteral("Mo") << 3 << 6
                << QStringList() << QList<int>() << 0 << noSkills
                << QStringLiteral("Attributes size +4");
            // 50 lies in the fixture's gap 45 to 62. The first attribute stays, and the second
            // id's row is the last row written.
            row(QStringLiteral("attribute id 50 unknown"))
                << CodeOf(head13 + Field(2, 4) + Field(2, 4) + attr17 + Field(50, 6) +
                          Field(3, 4) + Field(0, 4) + QString(88, '0'))
                << viewer << false << 1 << 3 << QStringLiteral("W") << QStringLiteral("Mo") << 2
                << 6 << QStringList{QStringLiteral("Str")} << QList<int>{12} << 0 << noSkills
                << QStringLiteral("Attribute #2");
            // Attribute ids 8 bits wide (code 4): 17 is read, 27 is unknown.
            row(QStringLiteral("8-bit attribute id 27 unknown"))
                << CodeOf(head13 + Field(2, 4) + Field(4, 4) + Field(17, 8) + Field(9, 4) +
                          Field(27, 8) + Field(1, 4) + QString(100, '0'))
                << viewer << false << 1 << 3 << QStringLiteral("W") << QStringLiteral("Mo") << 2
                << 8 << QStringList{QStringLiteral("Str")} << QList<int>{9} << 0 << noSkills
                << QStringLiteral("Attribute #2");
            // 36 bits: nothing left for the skill-id width.
            row(QStringLiteral("no bits for the skill-id width"))
                << CodeOf(head13 + Field(1, 4) + Field(2, 4) + attr17) << viewer << false << 1
                << 3 << QStringLiteral("W") << QStringLiteral("Mo") << 1 << 6
                << QStringList{QStringLiteral("Str")} << QList<int>{12} << 0 << noSkills
                << QStringLiteral("Attribute value");
            // 49 bits, filled to 54: 5 bits left for slot 2.
            row(QStringLiteral("too few bits for slot 2"))
                << CodeOf(head13 + Field(1, 4) + Field(2, 4) + attr17 + Field(1, 4) +
                          Field(300, 9))
                << viewer << false << 1 << 3 << QStringLiteral("W") << QStringLiteral("Mo") << 1
                << 6 << QStringList{QStringLiteral("Str")} << QList<int>{12} << 9
                << QList<int>{300, 0, 0, 0, 0, 0, 0, 0} << QStringLiteral("Skill #1");
            // The example cut after 7 skills (112 - 9 = 103 bits, filled to 108).
            row(QStringLiteral("too few bits for slot 8"))
                << QString::fromLatin1(kExampleCode).left(18) << viewer << false << 1 << 3
                << QStringLiteral("W") << QStringLiteral("Mo") << 1 << 6
                << QStringList{QStringLiteral("Str")} << QList<int>{12} << 9
                << QList<int>{300, 0, 0, 0, 0, 0, 0, 0} << QStringLiteral("Skill #7");
        }
    }
    void decodeFailure()
    {
        QFETCH(QString, code);
        QFETCH(bool, viewer);
        QFETCH(bool, noBits);
        QFETCH(int, prof1);
        QFETCH(int, prof2);
        QFETCH(QString, abbr1);
        QFETCH(QString, abbr2);
        QFETCH(int, attrCount);
        QFETCH(int, attrBits);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, ranks);
        QFETCH(int, skillBits);
        QFETCH(QList<int>, skills);
        QFETCH(QString, lastRow);

        const int reset = viewer ? -1 : 0;
        TTemplate t(viewer ? TTemplate::TProfReset::MinusOne : TTemplate::TProfReset::Zero);
        // A previous build, to show that nothing of it survives.
        MakeExampleBuild(t);
        t.FCode = QString::fromLatin1(kExampleCode);
        t.Decode();
        QVERIFY(t.FValid);

        t.FCode = code;
        t.Decode();
        QCOMPARE(t.FValid, false);
        QCOMPARE(t.FCode, code);
        // On failure FBits holds the whole code's bits, unless a character outside the alphabet
        // stopped the read first.
        QCOMPARE(t.FBits.toString(), noBits ? QString() : BitsOf(code));
        QCOMPARE(t.FProf1, prof1 == -100 ? reset : prof1);
        QCOMPARE(t.FProf2, prof2 == -100 ? reset : prof2);
        QCOMPARE(t.FProf1Abbr, abbr1);
        QCOMPARE(t.FProf2Abbr, abbr2);
        QCOMPARE(t.FAttrCount, attrCount);
        QCOMPARE(t.FAttrBits, attrBits);
        QCOMPARE(t.FAttrNames, names);
        QCOMPARE(Items(t.FAttrValues), ranks);
        QCOMPARE(t.FSkillBits, skillBits);
        QCOMPARE(Items(t.FSkills), skills);
        const QStringList rows = DumpRows(t.FDump);
        QCOMPARE(rows.first(), QStringLiteral("0111000000,-,0,Header"));
        // The fourth field of the last row is its label, which names the field the decode stopped
        // at.
        QCOMPARE(rows.last().section(QLatin1Char(','), 3), lastRow);
        // When the decode stops at the header, nothing but the header row is left in the dump.
        if (lastRow == QLatin1String("Header"))
            QCOMPARE(t.FDump, kHeader);
    }

    void decodeFailureRows()
    {
        // The rows of a stop at the secondary profession, in full.
        TTemplate t;
        t.FCode = CodeOf(QStringLiteral("0111000000") + Field(1, 4) + Field(13, 4) +
                         QString(30, QLatin1Char('0')));
        t.Decode();
        // The decoder shows bits most significant first: 1, read from "1000", shows as "0001", and
        // 13 shows as "1101".
        QCOMPARE(t.FDump, kHeader + Row(QStringLiteral("0001"), 1, 10, QStringLiteral("Prof 1")) +
                              Row(QStringLiteral("1101"), 13, 14, QStringLiteral("Prof 2")));
        // FBitPos stops after the second profession, at 10 + 4 + 4 = 18.
        QCOMPARE(t.FBitPos, 18);
    }

    // ---- what follows a complete code ----
    void trailingCharacters_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::newRow("AB") << QStringLiteral("AB");
        QTest::newRow("/+9z") << QStringLiteral("/+9z");
        QTest::newRow("a second code") << QString::fromLatin1(kExampleCode);
    }
    void trailingCharacters()
    {
        QFETCH(QString, tail);
        TTemplate t;
        // Tail characters from the alphabet are not read as fields. Their bits stay in FBits after
        // the record's two pad bits.
        t.FCode = QString::fromLatin1(kExampleCode) + tail;
        t.Decode();
        QVERIFY(t.FValid);
        QCOMPARE(Items(t.FSkills), (QList<int>{300, 0, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(t.FBits.toString(), QStringLiteral("00") + BitsOf(tail));
        QCOMPARE(t.FDump, ExampleDump(false));
    }

    // ---- codes far longer than any record: a build file may hold megabytes ----
    void longCodes_data()
    {
        QTest::addColumn<QString>("record"); // decoded alone, then followed by the tail
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QList<int>>("skills"); // the bar of record + tail; empty: no build

        // Every field at its widest (15 attributes with 19-bit ids, 23-bit skill ids): the last
        // bit read is the 559th, in the code's 94th character.
        QString widest = QStringLiteral("0111000000") + Field(1, 4) + Field(3, 4) + Field(15, 4) +
                         Field(15, 4);
        // Fifteen attributes, all id 17, sit in 19-bit fields (width code 15, 15 + 4), with ranks
        // 0 to 14.
        for (int n = 0; n < 15; ++n)
            widest += Field(17, 19) + Field(n, 4);
        // Skill width code 15 gives 15 + 8 = 23 bits per slot.
        widest += Field(15, 4);
        const QList<int> widestSkills{300, 1, 5, 0, 0, 0, 0, (1 << 23) - 1};
        for (int id : widestSkills)
            widest += Field(id, 23);
        // 10 + 16 + 15 * 23 + 4 + 8 * 23 = 559 bits, which need 94 characters; 93 characters hold
        // only 558 bits.
        QCOMPARE(widest.size(), 559);

        const QString example = QString::fromLatin1(kExampleCode);
        const QList<int> exampleSkills{300, 0, 0, 0, 0, 0, 0, 1};
        // The tail is 64 * 16384 = 1048576 characters. Its first character, 'A', is six zero bits.
        const QString alphabet = kAlphabet.repeated(16384); // a million characters, "A" first
        const QString half = alphabet.left(500000);
        QTest::newRow("example, alphabet tail") << example << alphabet << exampleSkills;
        QTest::newRow("widest, alphabet tail") << CodeOf(widest) << alphabet << widestSkills;
        // '/' is index 63, six one bits, and a record already complete ignores them.
        QTest::newRow("widest, all ones after") << CodeOf(widest) << QString(1000000, u'/')
                                                << widestSkills;
        // 558 bits: the tail's first bit, a 0, ends the last skill id.
        QTest::newRow("widest less its last bit")
            << CodeOf(widest.left(558)) << alphabet
            << QList<int>{300, 1, 5, 0, 0, 0, 0, (1 << 22) - 1};
        // A version field of 1 fails the decode however much follows it.
        QTest::newRow("bad version, alphabet tail")
            << CodeOf(QStringLiteral("0111") + Field(1, 6) + QString(30, u'0')) << alphabet
            << QList<int>();
        // A single space at the very end, over a million characters in, still stops the read.
        QTest::newRow("example, space at the very end") << example << alphabet + u' '
                                                        << QList<int>();
        QTest::newRow("example, line break mid-tail") << example << half + u'\n' + half
                                                      << QList<int>();
    }
    void longCodes()
    {
        QFETCH(QString, record);
        QFETCH(QString, tail);
        QFETCH(QList<int>, skills);
        // The record decoded alone is the reference for what the tail may change.
        TTemplate alone;
        alone.FCode = record;
        alone.Decode();
        TTemplate t;
        t.FCode = record + tail;
        t.Decode();

        QCOMPARE(t.FValid, !skills.isEmpty());
        if (t.FValid)
            QCOMPARE(Items(t.FSkills), skills);
        // Any character outside the alphabet, however far into the tail, empties FBits and leaves
        // only the header row.
        if (!std::all_of(tail.begin(), tail.end(), [](QChar c) { return kAlphabet.contains(c); })) {
            // One character outside the alphabet, however far in: nothing is read.
            QVERIFY(t.FBits.toString().isEmpty());
            QCOMPARE(t.FDump, kHeader);
            return;
        }
        // Either the record is complete on its own, or both decodes fail. In both cases the tail's
        // bits follow untouched.
        if (alone.FValid || !t.FValid) {
            // The tail changes nothing that is read; its bits follow the record's in FBits.
            QCOMPARE(t.FDump, alone.FDump);
            QCOMPARE(t.FAttrNames, alone.FAttrNames);
            QCOMPARE(Items(t.FAttrValues), Items(alone.FAttrValues));
            QCOMPARE(Items(t.FSkills), Items(alone.FSkills));
            // A failed decode keeps the whole code's bits. A valid one keeps the record's pad
            // bits, followed by the tail's bits.
            QCOMPARE(t.FBits.toString(), (t.FValid ? alone.FBits.toString() : BitsOf(record)) + BitsOf(tail));
        } else { // the tail completed the record: the bits after its first one are left
            // Only the 558-bit record gets here. 558 bits fill exactly 93 characters, so the
            // tail's first bit, a 0, is read as the top bit of the last id, which gives 2^22 - 1.
            QCOMPARE(t.FAttrNames, QStringList(15, QStringLiteral("Str")));
            QCOMPARE(t.FBits.toString(), BitsOf(tail).mid(1));
        }
    }

    void manyAttributesAndHighRanks()
    {
        // Ranks 13 to 15, more than ten attributes and the same attribute twice all decode.
        TTemplate t;
        t.FProf1 = 6;
        t.FProf2 = 5;
        const QStringList names{"Fir", "Air", "Ear", "Wat", "ES", "Fir", "Ill", "Dom",
                                "Insp", "FC", "Str", "Top"};
        // Ranks up to 15 fill the four-bit field, and "Fir" appears twice with different ranks.
        const QList<int> ranks{13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 12};
        for (int i = 0; i < names.size(); ++i)
            AddAttribute(t, names[i], ranks[i]);
        SetSkills(t, {5, 1, 300});
        t.Encode();
        TTemplate d;
        d.FCode = t.FCode;
        d.Decode();
        QVERIFY(d.FValid);
        QCOMPARE(d.FAttrCount, 12);
        QCOMPARE(d.FAttrNames, names);
        QCOMPARE(Items(d.FAttrValues), ranks);
        QCOMPARE(d.FProf1Abbr, QStringLiteral("E"));
        QCOMPARE(d.FProf2Abbr, QStringLiteral("Me"));
        // The rows are the header, four fixed rows, an id row and a rank row for each of the 12
        // attributes, the skill width row, and 8 slots.
        QCOMPARE(DumpRows(d.FDump).size(), 1 + 4 + 2 * 12 + 1 + 8);
        // Attribute 12's id row is row 5 + 2 * 11 = 27, at offset 26 + 11 * 10 = 136. "Top" is id
        // 63, six one bits.
        QCOMPARE(DumpRows(d.FDump).at(27), QStringLiteral("111111,63,136,Attribute #12"));
    }

    void unknownAttributeEncodedAsZero()
    {
        TTemplate t;
        // "Nope" is not in the game data, so its id is written and shown as 0. Its rank 3 still
        // follows as "1100".
        AddAttribute(t, QStringLiteral("Nope"), 3);
        t.Encode();
        QCOMPARE(DumpRows(t.FDump).at(5), QStringLiteral("000000,0,26,Attribute #1"));
        QCOMPARE(DumpRows(t.FDump).at(6), QStringLiteral("1100,3,32,Attribute value"));
    }

    // ---- forum text ----
    void forumText_data()
    {
        QTest::addColumn<QString>("abbr1");
        QTest::addColumn<QString>("abbr2");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("ranks");
        QTest::addColumn<QList<int>>("skills");
        QTest::addColumn<QString>("text");

        // No skill in the fixture has id 0, so empty slots print as unknown.
        const QString unknown0 = QStringLiteral("[Unknown skill id 0]");
        QTest::newRow("fresh template")
            << QString() << QString() << QStringList() << QList<int>() << QList<int>()
            << QStringLiteral("[build prof=]") + unknown0.repeated(8) + QStringLiteral("[/build]");
        QTest::newRow("example")
            << QStringLiteral("W") << QStringLiteral("Mo") << QStringList{QStringLiteral("Str")}
            << QList<int>{12} << QList<int>{300, 0, 0, 0, 0, 0, 0, 1}
            << QStringLiteral("[build prof=W/Mo Str=12][Orison of Healing]") +
                   unknown0.repeated(6) + QStringLiteral("[Healing Signet][/build]");
        // Equal abbreviations print once, and the attribute names and ranks follow the profession
        // after spaces. Ids without a skill, negative ones included, print as they are.
        QTest::newRow("same professions, no '/'")
            << QStringLiteral("E") << QStringLiteral("E")
            << QStringList{QStringLiteral("Fir"), QStringLiteral("ES")} << QList<int>{12, 0}
            << QList<int>{5, 5, 7, -3, 0, 0, 0, 0}
            << QStringLiteral("[build prof=E Fir=12 ES=0][Élan, vital][Élan, vital]"
                              "[Unknown skill id 7][Unknown skill id -3]") +
                   unknown0.repeated(4) + QStringLiteral("[/build]");
        // An empty primary still leaves the '/' in front of the secondary.
        QTest::newRow("only the secondary")
            << QString() << QStringLiteral("Mo") << QStringList() << QList<int>()
            << QList<int>{1, 1, 1, 1, 1, 1, 1, 1}
            << QStringLiteral("[build prof=/Mo]") + QStringLiteral("[Healing Signet]").repeated(8) +
                   QStringLiteral("[/build]");
    }
    void forumText()
    {
        QFETCH(QString, abbr1);
        QFETCH(QString, abbr2);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, ranks);
        QFETCH(QList<int>, skills);
        QFETCH(QString, text);
        TTemplate t;
        // GetBBCode reads the abbreviations, not the profession ids, so only the abbreviations are
        // set here.
        t.FProf1Abbr = abbr1;
        t.FProf2Abbr = abbr2;
        for (int i = 0; i < names.size(); ++i)
            AddAttribute(t, names[i], ranks[i]);
        SetSkills(t, skills);
        QCOMPARE(t.GetBBCode(), text);
    }

    void forumTextOfDecodedExample()
    {
        TTemplate t;
        t.FCode = QString::fromLatin1(kExampleCode);
        t.Decode();
        QCOMPARE(t.GetBBCode(),
                 QStringLiteral("[build prof=W/Mo Str=12][Orison of Healing]") +
                     QStringLiteral("[Unknown skill id 0]").repeated(6) +
                     QStringLiteral("[Healing Signet][/build]"));
    }

    // ---- professions from abbreviations ----
    void setProfessions_data()
    {
        QTest::addColumn<QString>("abbr1");
        QTest::addColumn<QString>("abbr2");
        QTest::addColumn<int>("prof1");
        QTest::addColumn<int>("prof2");
        QTest::addColumn<QString>("kept1");
        QTest::addColumn<QString>("kept2");
        QTest::newRow("both known") << "W" << "Mo" << 1 << 3 << "W" << "Mo";
        // An unknown abbreviation gives id 0 and an empty kept abbreviation, not the reset value
        // -1.
        QTest::newRow("unknown secondary") << "W" << "Zz" << 1 << 0 << "W" << "";
        // "w" does not match "W", so the lookup is case-sensitive.
        QTest::newRow("unknown primary") << "w" << "Mo" << 0 << 3 << "" << "Mo";
        // "X" maps to id 0, and id 0 keeps no abbreviation.
        QTest::newRow("id 0 (X)") << "X" << "D" << 0 << 10 << "" << "D";
        QTest::newRow("both empty") << "" << "" << 0 << 0 << "" << "";
        QTest::newRow("same twice") << "E" << "E" << 6 << 6 << "E" << "E";
        // Id 15 is the largest a four-bit field holds, and "?" falls back to 0.
        QTest::newRow("id 15") << "Q" << "?" << 15 << 0 << "Q" << "";
    }
    void setProfessions()
    {
        QFETCH(QString, abbr1);
        QFETCH(QString, abbr2);
        QFETCH(int, prof1);
        QFETCH(int, prof2);
        QFETCH(QString, kept1);
        QFETCH(QString, kept2);
        TTemplate t(TTemplate::TProfReset::MinusOne);
        t.SetProfessions(abbr1, abbr2);
        QCOMPARE(t.FProf1, prof1);
        QCOMPARE(t.FProf2, prof2);
        QCOMPARE(t.FProf1Abbr, kept1);
        QCOMPARE(t.FProf2Abbr, kept2);
    }

    // ---- the viewer's reset ----
    void viewerReset()
    {
        TTemplate t(TTemplate::TProfReset::MinusOne);
        MakeExampleBuild(t);
        t.FCode = QString::fromLatin1(kExampleCode);
        t.Decode();
        QVERIFY(t.FValid);
        QCOMPARE(t.FProf1, 1);
        // Clear returns the professions to the mode's reset value, -1 here, and empties the dump
        // to the header row. It leaves FCode and FBits as they were.
        t.Clear();
        QCOMPARE(t.FProf1, -1);
        QCOMPARE(t.FProf2, -1);
        QCOMPARE(t.FCode, QString::fromLatin1(kExampleCode)); // Clear keeps FCode and FBits
        QCOMPARE(t.FBits.toString(), QStringLiteral("00"));
        QCOMPARE(t.FDump, kHeader);

        // -1 ids with a build: written as zeros, shown as -1.
        AddAttribute(t, QStringLiteral("Str"), 12);
        SetSkills(t, {300});
        t.Encode();
        const QStringList rows = DumpRows(t.FDump);
        QCOMPARE(rows[1], QStringLiteral("0000,-1,10,Prof 1"));
        QCOMPARE(rows[2], QStringLiteral("0000,-1,14,Prof 2"));
        // Bits 10 to 17, the two profession fields, are all zeros.
        QCOMPARE(t.FBits.toString().mid(10, 8), QStringLiteral("00000000"));
        TTemplate d(TTemplate::TProfReset::MinusOne);
        d.FCode = t.FCode;
        d.Decode();
        QVERIFY(d.FValid);
        // Decoding reads those zeros as id 0, which is "X", not -1.
        QCOMPARE(d.FProf1, 0);
        QCOMPARE(d.FProf2, 0);
        QCOMPARE(d.FProf1Abbr, QStringLiteral("X"));
    }

    // ---- the field writer ----
    void fieldWriter_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("row");
        // WriteBits appends the bits, least significant first, to the output. It also adds a dump
        // row with those bits, the value, and the FBitPos before the write.
        QTest::newRow("2 in 4") << 2 << 4 << "0100" << "0100,2,10,L";
        QTest::newRow("0 in 4") << 0 << 4 << "0000" << "0000,0,10,L";
        // Values of 0 and below give zeros at the given width, while the row keeps the value
        // itself.
        QTest::newRow("-1 in 4") << -1 << 4 << "0000" << "0000,-1,10,L";
        // A value too wide for its field widens the field: 20 needs five bits and gives "00101".
        QTest::newRow("20 in 4") << 20 << 4 << "00101" << "00101,20,10,L";
        QTest::newRow("17 in 6") << 17 << 6 << "100010" << "100010,17,10,L";
        QTest::newRow("300 in 9") << 300 << 9 << "001101001" << "001101001,300,10,L";
        QTest::newRow("1 in 11") << 1 << 11 << "10000000000" << "10000000000,1,10,L";
        QTest::newRow("min int in 4") << int(0x80000000) << 4 << "0000"
                                      << "0000,-2147483648,10,L";
        QTest::newRow("max int in 4") << 2147483647 << 4 << QString(31, '1')
                                      << QString(31, '1') + ",2147483647,10,L";
        // Width 0 grows to the value's bit length, so 5 takes three bits.
        QTest::newRow("5 in 0") << 5 << 0 << "101" << "101,5,10,L";
        // A width above the value's length pads with zeros up to the full 40 bits.
        QTest::newRow("3 in 40") << 3 << 40 << "11" + QString(38, '0')
                                 << "11" + QString(38, '0') + ",3,10,L";
    }
    void fieldWriter()
    {
        QFETCH(int, value);
        QFETCH(int, width);
        QFETCH(QString, field);
        QFETCH(QString, row);
        TTemplate t;
        QString out;
        t.WriteBits(value, width, out, QStringLiteral("L"));
        QCOMPARE(out, field);
        QCOMPARE(t.FDump, kHeader + row + QStringLiteral("\r\n"));
        // FBitPos advances by the number of bits actually written.
        QCOMPARE(t.FBitPos, 10 + field.size());
    }

    // ---- Encode's range checks ----
    void encodeRange_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message"); // empty: encodes
        // Names the field of the example build that each row changes.
        enum { Prof1, Prof2, AttrCount, AttrId, Rank, Skill };
        QTest::newRow("prof 1 = 16") << int(Prof1) << 16
            << "Cannot encode the template: the primary profession id 16 is above 15, the largest "
               "its 4-bit field holds.";
        QTest::newRow("prof 2 = 1000") << int(Prof2) << 1000
            << "Cannot encode the template: the secondary profession id 1000 is above 15, the "
               "largest its 4-bit field holds.";
        QTest::newRow("16 attributes") << int(AttrCount) << 16
            << "Cannot encode the template: 16 attributes are more than 15, the largest count "
               "its 4-bit field holds.";
        QTest::newRow("attribute id 64") << int(AttrId) << 64
            << "Cannot encode the template: the attribute \"Wide\" has the id 64, above 63, the "
               "largest its 6-bit field holds.";
        QTest::newRow("rank 16") << int(Rank) << 16
            << "Cannot encode the template: the attribute \"Str\" has the rank 16, above 15, the "
               "largest its 4-bit field holds.";
        // The slot in the message counts from 1, while the test sets index 3.
        QTest::newRow("skill 2^23") << int(Skill) << 8388608
            << "Cannot encode the template: the skill id 8388608 in slot 4 is above 8388607 "
               "(2^23 - 1), the largest a skill-id field holds.";
        QTest::newRow("skill max int") << int(Skill) << 2147483647
            << "Cannot encode the template: the skill id 2147483647 in slot 4 is above 8388607 "
               "(2^23 - 1), the largest a skill-id field holds.";
        // The largest values that fit, and values of 0 and below.
        QTest::newRow("prof 1 = 15") << int(Prof1) << 15 << "";
        QTest::newRow("prof 2 = 15") << int(Prof2) << 15 << "";
        QTest::newRow("15 attributes") << int(AttrCount) << 15 << "";
        QTest::newRow("attribute id 63") << int(AttrId) << 63 << "";
        QTest::newRow("rank 15") << int(Rank) << 15 << "";
        QTest::newRow("skill 2^23 - 1") << int(Skill) << 8388607 << "";
        // Negative values always fit, since they are written as zeros.
        QTest::newRow("prof 1 = -7") << int(Prof1) << -7 << "";
        QTest::newRow("rank -2") << int(Rank) << -2 << "";
        QTest::newRow("skill min int") << int(Skill) << int(0x80000000) << "";
    }
    void encodeRange()
    {
        enum { Prof1, Prof2, AttrCount, AttrId, Rank, Skill };
        QFETCH(int, what);
        QFETCH(int, value);
        QFETCH(QString, message);

        TTemplate t;
        MakeExampleBuild(t);
        // The example's code, bits, dump and position are saved before the change, to show that a
        // throw leaves them as they were.
        t.Encode();
        const QString code = t.FCode, bits = t.FBits.toString(), dump = t.FDump;
        const int bitPos = t.FBitPos;

        switch (what) {
        case Prof1: t.FProf1 = value; break;
        case Prof2: t.FProf2 = value; break;
        case AttrCount:
            // Adds "Fir" attributes at rank 1 after "Str" until the count is reached.
            while (t.FAttrNames.size() < value)
                AddAttribute(t, QStringLiteral("Fir"), 1);
            break;
        case AttrId:
            // Adds a second attribute after "Str": "Wide" with id 64, or "Top" with id 63.
            AddAttribute(t, value == 64 ? QStringLiteral("Wide") : QStringLiteral("Top"), 2);
            break;
        // Sets the rank of "Str", the only attribute in the example build.
        case Rank: t.FAttrValues.SetItem(0, value); break;
        case Skill: t.FSkills.SetItem(3, value); break;
        }

        // A range error throws before anything is written, leaving FCode, FBits, FDump and FBitPos
        // unchanged.
        if (!message.isEmpty()) {
            QCOMPARE(ThrownMessage<EConvertError>([&] { t.Encode(); }), message);
            QCOMPARE(t.FCode, code);
            QCOMPARE(t.FBits.toString(), bits);
            QCOMPARE(t.FDump, dump);
            QCOMPARE(t.FBitPos, bitPos);
            return;
        }
        t.Encode();
        QVERIFY(t.FDump != dump);
        const QStringList rows = DumpRows(t.FDump);
        // The dump shows the value as passed, also when it is 0 or below.
        switch (what) {
        // Rows 1 and 2 are the professions and row 3 the count. Row 6 is the rank of "Str", row 7
        // the added attribute's id, and slot index 3 is row 8 + 3, after the skill width row 7.
        case Prof1: QCOMPARE(rows[1].section(',', 1, 1), QString::number(value)); break;
        case Prof2: QCOMPARE(rows[2].section(',', 1, 1), QString::number(value)); break;
        case AttrCount: QCOMPARE(rows[3].section(',', 1, 1), QString::number(value)); break;
        case AttrId: QCOMPARE(rows[7].section(',', 1, 1), QString::number(value)); break;
        case Rank: QCOMPARE(rows[6].section(',', 1, 1), QString::number(value)); break;
        case Skill: QCOMPARE(rows[8 + 3].section(',', 1, 1), QString::number(value)); break;
        }
        TTemplate d;
        d.FCode = t.FCode;
        d.Decode();
        QVERIFY(d.FValid);
        // Decoding gives back every value of 0 and below as 0.
        QCOMPARE(d.FProf1, std::max(t.FProf1, 0));
        QCOMPARE(d.FProf2, std::max(t.FProf2, 0));
        QCOMPARE(d.FAttrNames, t.FAttrNames);
        QList<int> ranks = Items(t.FAttrValues), skills = Items(t.FSkills);
        for (int &r : ranks)
            r = std::max(r, 0);
        for (int &s : skills)
            s = std::max(s, 0);
        QCOMPARE(Items(d.FAttrValues), ranks);
        QCOMPARE(Items(d.FSkills), skills);
    }

    void encodeBrokenInvariant()
    {
        // Fewer ranks than names: the list's index error, and nothing changes.
        TTemplate t;
        MakeExampleBuild(t);
        t.Encode();
        const QString code = t.FCode, dump = t.FDump;
        // A second name with no rank breaks the parallel lists.
        t.FAttrNames.append(QStringLiteral("Fir"));
        QCOMPARE(ThrownMessage<EListError>([&] { t.Encode(); }),
                 QStringLiteral("List index out of bounds (1)"));
        QCOMPARE(t.FCode, code);
        QCOMPARE(t.FDump, dump);
    }

    void callerCopiesStayIntact()
    {
        // The codec rewrites FCode, FBits and FDump in place; copies held outside keep their text.
        TTemplate t;
        MakeExampleBuild(t);
        t.Encode();
        const QString code = t.FCode, bits = t.FBits.toString(), dump = t.FDump;
        QString typed = QStringLiteral("OAAgMAAAAAAAAAAAAAAA");
        t.FCode = typed;
        t.Decode();
        QVERIFY(t.FValid);
        t.FSkills.SetItem(0, 7);
        t.Encode();
        // The decode did not change the string it was given.
        QCOMPARE(typed, QStringLiteral("OAAgMAAAAAAAAAAAAAAA"));
        QCOMPARE(code, QString::fromLatin1(kExampleCode));
        QCOMPARE(bits.size(), 112);
        QCOMPARE(dump, ExampleDump(true));
        // The ids are 0 for both professions, with no attributes (12 zero bits), and id width code
        // 2. Skill 7 fits the minimum of 8 bits, so the skill width code is 0, followed by 7 empty
        // slots of 8 bits.
        QCOMPARE(t.FCode, CodeOf(QStringLiteral("0111000000") + Field(0, 12) + Field(2, 4) +
                                 Field(0, 4) + Field(7, 8) + Field(0, 56)));
    }

    // ---- round trips ----
    void roundTrip_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("builds");
        QTest::addColumn<int>("maxSkillBits"); // 0: a random width for each build
        QTest::addColumn<bool>("viewer");
        QTest::newRow("ids up to 255") << 1u << 1500 << 8 << false;
        QTest::newRow("ids up to 4095") << 2u << 1500 << 12 << false;
        QTest::newRow("ids up to 2^23 - 1") << 3u << 1500 << 23 << false;
        QTest::newRow("random widths") << 4u << 3000 << 0 << false;
        QTest::newRow("random widths, viewer") << 5u << 1500 << 0 << true;
    }
    void roundTrip()
    {
        QFETCH(quint32, seed);
        QFETCH(int, builds);
        QFETCH(int, maxSkillBits);
        QFETCH(bool, viewer);
        const auto reset = viewer ? TTemplate::TProfReset::MinusOne : TTemplate::TProfReset::Zero;
        QRandomGenerator rng(seed);
        TTemplate t(reset);
        // One decoder is reused across all builds, so a field left over from an earlier build
        // would fail a later check.
        TTemplate d(reset);
        for (int b = 0; b < builds; ++b) {
            // Clear resets the professions and the lists but not FCode, which Encode then
            // rewrites.
            t.Clear();
            t.FProf1 = FProfIds[rng.bounded(int(FProfIds.size()))];
            t.FProf2 = FProfIds[rng.bounded(int(FProfIds.size()))];
            // Each build has 0 to 15 attributes with ranks 0 to 15. Every id is at most 63, so the
            // id width is always 6.
            const int count = rng.bounded(16);
            for (int i = 0; i < count; ++i)
                AddAttribute(t, AttrKeyName(FAttrIds[rng.bounded(int(FAttrIds.size()))]),
                             rng.bounded(16));
            // With maxSkillBits 0, each build draws a width from 1 to 23.
            const int bitsWide = maxSkillBits ? maxSkillBits : 1 + rng.bounded(23);
            int largest = 0;
            for (int slot = 0; slot < 8; ++slot) {
                // About a quarter of the slots stay empty. The rest draw from 1 to 2^bitsWide - 1,
                // so no id needs more than bitsWide bits.
                const int id = rng.bounded(4) == 0 ? 0 : 1 + rng.bounded((1 << bitsWide) - 1);
                t.FSkills.SetItem(slot, id);
                largest = std::max(largest, id);
            }
            t.Encode();
            const QString code = t.FCode;
            // The first six bits are always "011100", which CodeOf's least-significant-first
            // reading turns into index 14, 'O'.
            QVERIFY2(code.startsWith(QLatin1Char('O')), qPrintable(code));

            d.FCode = code;
            d.Decode();
            const QString build = QStringLiteral("build %1, code %2").arg(b).arg(code);
            QVERIFY2(d.FValid, qPrintable(build));
            QVERIFY2(d.FProf1 == t.FProf1 && d.FProf2 == t.FProf2, qPrintable(build));
            QVERIFY2(d.FProf1Abbr == ProfAbbrByKey(t.FProf1), qPrintable(build));
            QVERIFY2(d.FProf2Abbr == ProfAbbrByKey(t.FProf2), qPrintable(build));
            QVERIFY2(d.FAttrCount == count && d.FAttrBits == 6, qPrintable(build));
            QVERIFY2(d.FAttrNames == t.FAttrNames, qPrintable(build));
            QVERIFY2(Items(d.FAttrValues) == Items(t.FAttrValues), qPrintable(build));
            QVERIFY2(Items(d.FSkills) == Items(t.FSkills), qPrintable(build));
            // The expected width is 11 for a bar with no positive id, otherwise the largest id's
            // bit length, but at least 8.
            const int width = largest == 0 ? 11 : std::max(8, int(std::bit_width(unsigned(largest))));
            QVERIFY2(d.FSkillBits == width, qPrintable(build));
            // After a complete decode, only the zero padding of the last character, fewer than six
            // bits, is left.
            QVERIFY2(d.FBits.toString().size() < 6 && !d.FBits.toString().contains(QLatin1Char('1')), qPrintable(build));
            QVERIFY2(d.FBits.toString().size() + t.FBits.toString().size() == code.size() * 6, qPrintable(build));
            // The length is 30 fixed bits, 10 bits per attribute, and 8 slots of the width.
            QVERIFY2(t.FBits.toString().size() == 30 + 10 * count + 8 * width, qPrintable(build));

            // The decoded build encodes to the same code and the same bits.
            d.Encode();
            QVERIFY2(d.FCode == code && d.FBits.toString() == t.FBits.toString() && d.FDump == t.FDump,
                     qPrintable(build));
        }
    }

private:
    // Maps a drawn id to the name that Encode looks up again.
    static QString AttrKeyName(int Id) { return AttrAbbrByKey(Id); }
};

QTEST_GUILESS_MAIN(TstTemplate)
#include "tst_template.moc"

// Lookups in the game-data document, against the fixture params.xml and small inline documents.
#include "Exceptions.h"
#include "params.h"

#include <QStringList>
#include <QtTest>

#include <functional>
#include <map>
#include <string>

namespace {

using TTextLookup = std::function<QString(const QString &)>;
using TIntLookup = std::function<int(const QString &)>;
using TNumberReader = std::function<double(const TXmlNode &)>;

// Maps each row's lookup name to the function under test, so one data-driven test covers all five
// text lookups; the two by-key lookups take an int, so their entries convert the row text with
// QString::toInt, where "-1" gives -1 and text that is no number gives 0.
const std::map<QString, TTextLookup> &TextLookups()
{
    // A function-local static, built on the first call and shared by every later row.
    static const std::map<QString, TTextLookup> Map{
        {"AttrAbbrByName", AttrAbbrByName},
        {"ProfAbbrByName", ProfAbbrByName},
        {"LangText", LangText},
        {"ProfAbbrByKey", [](const QString &V) { return ProfAbbrByKey(V.toInt()); }},
        {"AttrAbbrByKey", [](const QString &V) { return AttrAbbrByKey(V.toInt()); }},
    };
    return Map;
}

// Same dispatch for the lookups that return a key number instead of text.
const std::map<QString, TIntLookup> &IntLookups()
{
    static const std::map<QString, TIntLookup> Map{
        {"ProfKeyByAbbr", ProfKeyByAbbr},
        {"AttrKeyByAbbr", AttrKeyByAbbr},
    };
    return Map;
}

// One reader per numeric skill attribute, keyed by the attribute name itself, so numberReadings
// can use the row's reader column both to pick the reader and to name the XML attribute it writes.
// Integer results widen to double exactly, so int and double readers share one signature.
const std::map<QString, TNumberReader> &NumberReaders()
{
    static const std::map<QString, TNumberReader> Map{
        {"energy", SkillNodeEnergy},         {"casting", SkillNodeCasting},
        {"recharge", SkillNodeRecharge},     {"adrenaline", SkillNodeAdrenaline},
        {"eregen", SkillNodeEregen},         {"elite", SkillNodeElite},
        {"id", SkillNodeId},
    };
    return Map;
}

// The values of one attribute over a node list, in the list's order.
QStringList Values(const TXmlNodeList &List, const char *Attribute)
{
    // Missing attributes yield an empty string from pugixml, so the result always has one entry
    // per node.
    QStringList Result;
    for (size_t I = 0; I < List.size(); ++I)
        Result << QString::fromUtf8(List[I].node().attribute(Attribute).value());
    return Result;
}

// Points the lookups at a document for one scope and back at the fixture afterwards.
class TDocumentSwap {
public:
    // Saves the current document before swapping, so swaps nested in one scope restore in reverse
    // order.
    explicit TDocumentSwap(const pugi::xml_document *Doc) : FPrevious(GameDocument())
    {
        SetGameDocument(Doc);
    }
    // Runs even when a QVERIFY or QCOMPARE returns early from the test function, so a failing row
    // cannot leave the lookups on a document that is about to be destroyed.
    ~TDocumentSwap() { SetGameDocument(FPrevious); }

private:
    // Only a pointer; the document stays owned by whoever created it.
    const pugi::xml_document *FPrevious;
};

} // namespace

class TestParams : public QObject {
    Q_OBJECT

private:
    // Loaded once for the whole run; it must outlive every lookup made while it is the current
    // document.
    pugi::xml_document FFixture;

private Q_SLOTS:
    void initTestCase()
    {
        // TW_FIXTURES is a preprocessor string naming the fixture folder.
        const QByteArray Path = QByteArray(TW_FIXTURES) + "/params.xml";
        const pugi::xml_parse_result Result = FFixture.load_file(Path.constData());
        // The parse result converts to false on failure, and description() puts pugixml's error
        // text into the failure message.
        QVERIFY2(Result, Result.description());
        // Every test that does not swap in its own document reads this fixture.
        SetGameDocument(&FFixture);
    }
    // Clears the pointer before FFixture is destroyed with the test object, so nothing can reach a
    // freed document.
    void cleanupTestCase() { SetGameDocument(nullptr); }

    // The rows fix the no-match rules: AttrAbbrByName falls back to "X" when nothing matches,
    // including a name differing only in case and an empty name, while ProfAbbrByName, the by-key
    // lookups and LangText return an empty string. With two matches, the first in document order
    // wins.
    void textLookups_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("attr abbr") << "AttrAbbrByName" << "Axe Mastery" << "Axe";
        QTest::newRow("attr abbr of the no-attribute entry") << "AttrAbbrByName" << "No attribute" << "X";
        QTest::newRow("attr abbr, case differs") << "AttrAbbrByName" << "strength" << "X";
        QTest::newRow("attr abbr of empty name") << "AttrAbbrByName" << "" << "X";
        QTest::newRow("prof abbr") << "ProfAbbrByName" << "Ranger" << "R";
        QTest::newRow("prof abbr, no match") << "ProfAbbrByName" << "Necromancer" << "";
        QTest::newRow("prof by key") << "ProfAbbrByKey" << "2" << "R";
        QTest::newRow("prof by key 0") << "ProfAbbrByKey" << "0" << "X";
        QTest::newRow("prof by key, first of two") << "ProfAbbrByKey" << "3" << "Mo";
        QTest::newRow("prof by key, no match") << "ProfAbbrByKey" << "7" << "";
        QTest::newRow("prof by key -1") << "ProfAbbrByKey" << "-1" << "";
        QTest::newRow("attr by key") << "AttrAbbrByKey" << "17" << "Str";
        QTest::newRow("attr by key, no match") << "AttrAbbrByKey" << "63" << "";
        QTest::newRow("lang") << "LangText" << "skills" << "Skills";
        QTest::newRow("lang, first of two") << "LangText" << "dup" << "first";
        QTest::newRow("lang, case-sensitive key") << "LangText" << "Dup" << "other case";
        QTest::newRow("lang, missing key") << "LangText" << "nothing" << "";
        // Keys holding either quote character must still match, so the lookup has to compare the
        // key as plain text rather than splice it into a query.
        QTest::newRow("lang, key with double quote") << "LangText" << "say \"hi\"" << "double quote";
        QTest::newRow("lang, key with apostrophe") << "LangText" << "it's" << "apostrophe";
        // Query syntax inside a key has no effect: the whole text is one key, and no element
        // carries it.
        QTest::newRow("lang, quote that matches nothing") << "LangText" << "\"]|//lang[@key=\"dup" << "";
        // Non-ASCII text must survive the UTF-8 round trip unchanged.
        QTest::newRow("lang, non-ASCII text") << "LangText" << "accent" << "Élémentaliste";
    }
    void textLookups()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // at() throws std::out_of_range for a lookup name missing from the table, so a misspelled
        // row fails instead of passing.
        QCOMPARE(TextLookups().at(lookup)(value), expected);
    }

    // No match gives 0. For AttrKeyByAbbr, an element without a key and a key beyond 32 bits also
    // give 0; profKeyErrors shows that ProfKeyByAbbr raises for the same two cases instead.
    void keyLookups_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("prof key") << "ProfKeyByAbbr" << "Mo" << 3;
        QTest::newRow("prof key, first of two") << "ProfKeyByAbbr" << "W" << 1;
        QTest::newRow("prof key, no match") << "ProfKeyByAbbr" << "Nobody" << 0;
        QTest::newRow("attr key") << "AttrKeyByAbbr" << "Mark" << 25;
        QTest::newRow("attr key, first of two") << "AttrKeyByAbbr" << "Str" << 17;
        QTest::newRow("attr key, value with double quote") << "AttrKeyByAbbr" << "Q\"uote" << 42;
        QTest::newRow("attr key, no match") << "AttrKeyByAbbr" << "Nobody" << 0;
        QTest::newRow("attr key of empty text") << "AttrKeyByAbbr" << "" << 0;
        QTest::newRow("attr key, element without key") << "AttrKeyByAbbr" << "NoKey" << 0;
        QTest::newRow("attr key beyond 32 bits") << "AttrKeyByAbbr" << "Huge" << 0;
    }
    void keyLookups()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, value);
        QFETCH(int, expected);
        QCOMPARE(IntLookups().at(lookup)(value), expected);
    }

    void profKeyErrors()
    {
        // A matching profession without a key raises EXmlError, and a key too large for an int
        // raises EConvertError.
        QVERIFY_THROWS_EXCEPTION(EXmlError, ProfKeyByAbbr("NoKey"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, ProfKeyByAbbr("Huge"));
    }

    // Each element matches its lookup by the searched attribute but lacks the attribute the lookup
    // reads out; every lookup must raise EXmlError rather than return an empty string.
    void matchedElementWithoutReadAttribute()
    {
        pugi::xml_document Doc;
        QVERIFY(Doc.load_string("<p><attribute nom='A'/><profession nom='P'/><lang key='k'/>"
                                "<prof key='1'/><attr key='1'/></p>"));
        // Declared after Doc, so it is destroyed first and restores the fixture before Doc goes
        // away.
        TDocumentSwap Swap(&Doc);
        QVERIFY_THROWS_EXCEPTION(EXmlError, AttrAbbrByName("A"));
        QVERIFY_THROWS_EXCEPTION(EXmlError, ProfAbbrByName("P"));
        QVERIFY_THROWS_EXCEPTION(EXmlError, LangText("k"));
        QVERIFY_THROWS_EXCEPTION(EXmlError, ProfAbbrByKey(1));
        QVERIFY_THROWS_EXCEPTION(EXmlError, AttrAbbrByKey(1));
    }

    // The first match in document order, wherever it stands: the top-level element itself, a
    // later section, or deep inside an earlier one.
    void firstMatchInDocumentOrder_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("expected");
        // The root element is itself a match and comes before its own child.
        QTest::newRow("top-level element") << R"(<lang key="k" value="top"><lang key="k" value="inner"/></lang>)"
                                           << "top";
        QTest::newRow("later section") << R"(<p><a/><b><lang key="other" value="x"/></b><c><lang key="k" value="c"/></c></p>)"
                                       << "c";
        QTest::newRow("deep before shallow") << R"(<p><a><b><c><lang key="k" value="deep"/></c></b></a><lang key="k" value="shallow"/></p>)"
                                             << "deep";
        // A comment ahead of the root must not stop the search.
        QTest::newRow("after a comment") << R"(<!-- c --><p><lang key="k" value="one"/><lang key="k" value="two"/></p>)"
                                         << "one";
        // Keys compare case-sensitively, so "K" does not match "k" and the result is empty.
        QTest::newRow("no match") << R"(<p><a><lang key="K" value="case"/></a></p>)" << "";
    }

    void firstMatchInDocumentOrder()
    {
        QFETCH(QString, xml);
        QFETCH(QString, expected);
        pugi::xml_document Doc;
        QVERIFY(Doc.load_string(xml.toUtf8().constData()));
        TDocumentSwap Swap(&Doc);
        QCOMPARE(LangText("k"), expected);
    }

    // SkillNode compares the id text with the decimal form of its argument, so 5 looks for "5" and
    // never finds "05".
    void skillNodeMatchesDecimalText()
    {
        QCOMPARE(SkillNodeName(SkillNode(5)), QString("Power Shot")); // not the skill "05"
        QCOMPARE(SkillNodeName(SkillNode(2)), QString("Power Attack")); // first of two
        // The fixture has no skill with these ids, so a null node comes back, which converts to
        // false.
        QVERIFY(!SkillNode(0));
        QVERIFY(!SkillNode(-1));
        QVERIFY(!SkillNode(1000));

        pugi::xml_document Doc;
        // In this document 5 finds nothing, because only "05" exists, while -1 and 0 are found: no
        // range check rejects ids that are zero or negative.
        QVERIFY(Doc.load_string("<s><skill id='05'/><skill id='-1' n='minus'/><skill id='0' n='zero'/></s>"));
        TDocumentSwap Swap(&Doc);
        QVERIFY(!SkillNode(5));
        QCOMPARE(QString(SkillNode(-1).attribute("n").value()), QString("minus"));
        QCOMPARE(QString(SkillNode(0).attribute("n").value()), QString("zero"));
    }

    void nodeListsInDocumentOrder()
    {
        // Professions come back in document order, including the "X" entry that closes the list.
        const TXmlNodeList Profs = ProfessionNodes();
        QStringList Names, Abbrs;
        for (size_t I = 0; I < Profs.size(); ++I) {
            Names << ProfNodeName(Profs[I].node());
            Abbrs << ProfNodeAbbr(Profs[I].node());
        }
        QCOMPARE(Names, QStringList({"Warrior", "Ranger", "Monk", "Common"}));
        QCOMPARE(Abbrs, QStringList({"W", "R", "Mo", "X"}));

        QCOMPARE(Values(AttributesOfProfName("Warrior"), "abbr"), QStringList({"Str", "Axe", "Sword"}));
        // AttributesOfProfName takes the full name, so the abbreviation "W" matches nothing.
        QCOMPARE(Values(AttributesOfProfName("W"), "abbr"), QStringList());
        QCOMPARE(Values(AttributesOfProfAbbr("R"), "nom"), QStringList({"Expertise", "Marksmanship"}));
        QCOMPARE(Values(AttributesOfProfAbbr("X"), "abbr"), QStringList({"Rank"}));
        QCOMPARE(Values(AttributesOfProfAbbr("Nobody"), "abbr"), QStringList());

        QCOMPARE(Values(SkillsOfProfAttr("W", "Str"), "id"), QStringList({"2"}));
        QCOMPARE(Values(SkillsOfProfAttr("X", "X"), "id"), QStringList({"7"}));
        // Ids come back as stored text, so "05" stays "05" in the list.
        QCOMPARE(Values(SkillsOfProfAttr("Q", "Q"), "id"), QStringList({"05", "2", "900"}));
        QCOMPARE(Values(SkillsOfProfAttr("W", "Mark"), "id"), QStringList());
    }

    void skillReaders()
    {
        const TXmlNode Skill = SkillNode(6);
        QVERIFY(Skill);
        QCOMPARE(SkillNodeId(Skill), 6);
        QCOMPARE(SkillNodeName(Skill), QString("Lightning Reflexes"));
        QCOMPARE(SkillNodeDesc(Skill),
                 QString("Elite Preparation. For 5..10 seconds, you have 75% chance to block attacks."));
        QCOMPARE(SkillNodeProf(Skill), QString("R"));
        QCOMPARE(SkillNodeAttribute(Skill), QString("Expertise"));
        QCOMPARE(SkillNodeType(Skill), QString("Preparation"));
        QCOMPARE(SkillNodeChap(Skill), QString("EN"));
        QCOMPARE(SkillNodeAdrenaline(Skill), 0);
        QCOMPARE(SkillNodeEnergy(Skill), 5);
        // Casting is read as a double, and the other readers compare as whole numbers.
        QCOMPARE(SkillNodeCasting(Skill), 2.0);
        QCOMPARE(SkillNodeRecharge(Skill), 12);
        QCOMPARE(SkillNodeEregen(Skill), 1);
        QCOMPARE(SkillNodeElite(Skill), 1);
        QCOMPARE(SkillNodeAdrenaline(SkillNode(3)), 8);
        QCOMPARE(SkillNodeCasting(SkillNode(5)), 0.75);

        // Indexing Attrs[0] relies on the list not being empty, which the earlier check on
        // AttributesOfProfAbbr("X") shows for the fixture.
        const TXmlNodeList Attrs = AttributesOfProfAbbr("X");
        QCOMPARE(AttrNodeName(Attrs[0].node()), QString("Rank"));
        QCOMPARE(AttrNodeAbbr(Attrs[0].node()), QString("Rank"));
        QCOMPARE(AttrNodeProfAbbr(Attrs[0].node()), QString("X"));
    }

    // The element text joins plain text, text of nested elements and CDATA in document order; an
    // empty element gives an empty string rather than an error.
    void elementTextJoinsAllText()
    {
        pugi::xml_document Doc;
        QVERIFY(Doc.load_string("<skill><name>Fire <b>Storm</b><![CDATA[ & co]]></name><desc/></skill>"));
        const TXmlNode Skill = Doc.child("skill");
        QCOMPARE(SkillNodeName(Skill), QString("Fire Storm & co"));
        QCOMPARE(SkillNodeDesc(Skill), QString());
    }

    // The deep rows expect reading and lookups to cope with nesting far beyond what a reader
    // recursing once per level could count on.
    void elementTextAtAnyDepth_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("two levels") << 2;
        QTest::newRow("100,000 levels") << 100000;
        QTest::newRow("1,000,000 levels") << 1000000;
    }

    // A skill name that nests elements Depth deep reads whole, in document order, and the
    // lookups still find the skills around it.
    void elementTextAtAnyDepth()
    {
        QFETCH(int, depth);
        // For depth 2 the name becomes A<b><b>B<i/><!-- no text --></b>C</b><![CDATA[D]]>: B sits
        // at full depth, C one level up, and the empty element and the comment add no text, so the
        // expected name is "ABCD".
        std::string Xml = "<s><skill id='1' prof_attr='W-X'><name>A";
        for (int I = 0; I < depth; ++I)
            Xml += "<b>";
        Xml += "B<i/><!-- no text --></b>C";
        for (int I = 1; I < depth; ++I)
            Xml += "</b>";
        Xml += "<![CDATA[D]]></name></skill><skill id='2' prof_attr='W-X'><name>E</name></skill></s>";
        pugi::xml_document Doc;
        // load_buffer takes the explicit size, so the megabytes of markup go straight from the
        // std::string without a QString copy.
        QVERIFY(Doc.load_buffer(Xml.data(), Xml.size()));
        TDocumentSwap Swap(&Doc);

        QCOMPARE(SkillNodeName(SkillNode(1)), QString("ABCD"));
        QCOMPARE(SkillNodeName(SkillNode(2)), QString("E"));
        // prof_attr "W-X" places both skills under profession W and attribute X, in document
        // order.
        QCOMPARE(Values(SkillsOfProfAttr("W", "X"), "id"), QStringList({"1", "2"}));
    }

    void missingAttributeOrChildRaises()
    {
        // The fixture's skill 900 has no name, so reading it raises instead of returning an empty
        // string.
        QVERIFY_THROWS_EXCEPTION(EXmlError, SkillNodeName(SkillNode(900)));
        pugi::xml_document Doc;
        QVERIFY(Doc.load_string("<skill/>"));
        const TXmlNode Bare = Doc.child("skill");
        // A bare skill element lacks every child and attribute, so each reader raises EXmlError.
        QVERIFY_THROWS_EXCEPTION(EXmlError, SkillNodeDesc(Bare));
        QVERIFY_THROWS_EXCEPTION(EXmlError, SkillNodeType(Bare));
        QVERIFY_THROWS_EXCEPTION(EXmlError, SkillNodeEnergy(Bare));
        QVERIFY_THROWS_EXCEPTION(EXmlError, SkillNodeCasting(Bare));
        QVERIFY_THROWS_EXCEPTION(EXmlError, SkillNodeElite(Bare));
        QVERIFY_THROWS_EXCEPTION(EXmlError, AttrNodeProfAbbr(Bare));
        // A caller handing over no node gets an error too, not a crash.
        QVERIFY_THROWS_EXCEPTION(EXmlError, ProfNodeName(TXmlNode()));
        QVERIFY_THROWS_EXCEPTION(EXmlError, SkillNodeName(TXmlNode()));
    }

    // Expected number syntax: energy accepts a leading blank and "$" hexadecimal ("$10" reads 16)
    // but gives 0 for a trailing blank, a fraction or a value beyond 32 bits. Casting reads a
    // point and an exponent but not a comma or trailing text, and recharge keeps only the digits.
    void numberReadings_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("energy negative") << "energy" << "-5" << -5.0;
        QTest::newRow("energy leading blank") << "energy" << " 5" << 5.0;
        QTest::newRow("energy trailing blank") << "energy" << "5 " << 0.0;
        QTest::newRow("energy empty") << "energy" << "" << 0.0;
        QTest::newRow("energy hexadecimal") << "energy" << "$10" << 16.0;
        QTest::newRow("energy fraction") << "energy" << "1.5" << 0.0;
        QTest::newRow("energy beyond 32 bits") << "energy" << "2147483648" << 0.0;
        QTest::newRow("casting fraction") << "casting" << "0.75" << 0.75;
        QTest::newRow("casting comma") << "casting" << "1,5" << 0.0;
        QTest::newRow("casting empty") << "casting" << "" << 0.0;
        QTest::newRow("casting exponent") << "casting" << "-2.5e1" << -25.0;
        QTest::newRow("casting trailing text") << "casting" << "3s" << 0.0;
        // "-1" reads as 1 and "1.5" as 15: sign and point are dropped, not rejected.
        QTest::newRow("recharge sign dropped") << "recharge" << "-1" << 1.0;
        QTest::newRow("recharge point dropped") << "recharge" << "1.5" << 15.0;
        QTest::newRow("recharge empty") << "recharge" << "" << 0.0;
        QTest::newRow("adrenaline") << "adrenaline" << "7" << 7.0;
        QTest::newRow("eregen") << "eregen" << "2" << 2.0;
        QTest::newRow("elite") << "elite" << "1" << 1.0;
        // The id reader parses "05" as 5, unlike SkillNode, which compares text.
        QTest::newRow("id leading zero") << "id" << "05" << 5.0;
    }
    void numberReadings()
    {
        QFETCH(QString, reader);
        QFETCH(QString, text);
        QFETCH(double, expected);
        pugi::xml_document Doc;
        // Builds <skill> with one attribute named after the reader column and holding the row
        // text.
        Doc.append_child("skill").append_attribute(reader.toUtf8().constData()) = text.toUtf8().constData();
        QCOMPARE(NumberReaders().at(reader)(Doc.child("skill")), expected);
    }

    // Unlike energy, which reads an over-large value as 0, id and recharge raise EConvertError on
    // eleven digits.
    void digitsBeyond32BitsRaise()
    {
        pugi::xml_document Doc;
        QVERIFY(Doc.load_string("<skill id='99999999999' recharge='99999999999'/>"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, SkillNodeId(Doc.child("skill")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, SkillNodeRecharge(Doc.child("skill")));
    }

    // Three ways to have no usable document: a null pointer, a load that failed, and a root
    // without children.
    void noDocumentFindsNothing_data()
    {
        QTest::addColumn<QString>("source");
        // A null QString, which the test turns into a null document pointer.
        QTest::newRow("no document set") << QString();
        QTest::newRow("document that did not load") << "<params><unclosed";
        QTest::newRow("empty root") << "<params/>";
    }
    void noDocumentFindsNothing()
    {
        QFETCH(QString, source);
        pugi::xml_document Doc;
        // The load result is left unchecked because the second row does not parse.
        Doc.load_string(source.toUtf8().constData());
        TDocumentSwap Swap(source.isNull() ? nullptr : &Doc);
        // AttrAbbrByName still falls back to "X" with no document; every other lookup finds
        // nothing.
        QCOMPARE(AttrAbbrByName("Strength"), QString("X"));
        QCOMPARE(ProfAbbrByName("Warrior"), QString());
        QCOMPARE(ProfAbbrByKey(1), QString());
        QCOMPARE(AttrAbbrByKey(17), QString());
        QCOMPARE(LangText("skills"), QString());
        QCOMPARE(ProfKeyByAbbr("W"), 0);
        QCOMPARE(AttrKeyByAbbr("Str"), 0);
        QVERIFY(!SkillNode(1));
        QCOMPARE(ProfessionNodes().size(), size_t(0));
        QCOMPARE(AttributesOfProfName("Warrior").size(), size_t(0));
        QCOMPARE(AttributesOfProfAbbr("W").size(), size_t(0));
        QCOMPARE(SkillsOfProfAttr("W", "Str").size(), size_t(0));
    }
};

// No GUI is needed, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestParams)
#include "tst_params.moc"

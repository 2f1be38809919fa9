// The shipped params.xml and sample builds: the document has every element and attribute that the
// lookups read, in the form their readings expect; it holds every skill of the fact tables; every
// sample code decodes with it and encodes back to the same build; and the generator writes exactly
// the committed files.
#include "DataFiles.h"
#include "UTemplate.h"
#include "params.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <pugixml.hpp>

using namespace datafiles;

namespace {

// Reads one attribute as UTF-8 text. pugixml gives an empty string for an attribute that is not
// there, so a missing attribute reads as empty and fails the non-empty and pattern checks below.
QString Attr(const pugi::xml_node &Node, const char *Name)
{
    return QString::fromUtf8(Node.attribute(Name).value());
}

// The pattern is compiled again on each call. match() finds a hit anywhere in the text, so only
// the ^…$ anchors in the patterns make it a whole-text check.
bool Matches(const char *Pattern, const QString &Text)
{
    return QRegularExpression(QLatin1String(Pattern)).match(Text).hasMatch();
}

// Decimal text as the id lookups write numbers: no sign, no leading zero.
const char *const kCanonical = "^(0|[1-9][0-9]{0,8})$";
// Like kCanonical but allows leading zeros: "007" passes here and fails kCanonical. Both allow at
// most nine digits, so toInt() can never overflow an int.
const char *const kDigits = "^[0-9]{1,9}$";

// Every text key the programs look up.
const QStringList kLangKeys = {
    QStringLiteral("professions"), QStringLiteral("attributes"), QStringLiteral("skills"),
    QStringLiteral("show_build"),  QStringLiteral("nom"),        QStringLiteral("jeu"),
    QStringLiteral("template"),    QStringLiteral("x"),          QStringLiteral("select_folder"),
    QStringLiteral("del_file"),    QStringLiteral("save_build"), QStringLiteral("save"),
    QStringLiteral("cancel"),      QStringLiteral("vers_date"),  QStringLiteral("filename"),
    QStringLiteral("add_file"),    QStringLiteral("rename"),     QStringLiteral("rename_error"),
};

} // namespace

// Every slot reads the single parsed document through the lookup functions (ProfAbbrByKey,
// LangText, SkillNode and the SkillNode* readers), so initTestCase must load it and pass it to
// SetGameDocument before any other slot runs.
class TstShippedData : public QObject {
    Q_OBJECT

private:
    // Its address is handed to SetGameDocument, so it stays a member for the whole run and is only
    // detached in cleanupTestCase.
    pugi::xml_document FDoc;
    // Rows of skills.tsv keyed by its header names, such as "id", "name" and "upkeep"; the
    // generator builds the shipped document from these facts.
    QList<TRow> FSkills;
    // Rows of samples.tsv: one per sample build, with its name, code, professions, attributes and
    // bar.
    QList<TRow> FSamples;
    // Maps the profession names the fact tables use to their abbreviations, so the "profession",
    // "primary" and "secondary" cells can be compared with what the document and decoder give.
    QHash<QString, QString> FProfAbbrByFactName;

private Q_SLOTS:
    void initTestCase()
    {
        const QByteArray xml = ReadBytes(SourcePath(QStringLiteral("data/params.xml")));
        // ReadBytes returns an empty array when the file cannot be opened, so an empty result
        // means missing or unreadable.
        QVERIFY2(!xml.isEmpty(), "data/params.xml is missing");
        const pugi::xml_parse_result parsed = FDoc.load_buffer(xml.constData(), size_t(xml.size()));
        // The parse result converts to false on failure, and description() gives pugixml's reason
        // as the failure text.
        QVERIFY2(parsed, parsed.description());
        // From here on the lookup functions used by the slots read FDoc.
        SetGameDocument(&FDoc);

        FSkills = ReadTable(SourcePath(QStringLiteral("data/facts/skills.tsv")));
        FSamples = ReadTable(SourcePath(QStringLiteral("data/facts/samples.tsv")));
        for (const TRow &p : ReadTable(SourcePath(QStringLiteral("data/facts/professions.tsv"))))
            FProfAbbrByFactName.insert(p.value(QStringLiteral("name")),
                                       p.value(QStringLiteral("abbreviation")));
        // The count guards against a truncated or mis-split table, which would make the later
        // count comparisons pass trivially.
        QVERIFY(FSkills.size() > 1000);
        QVERIFY(!FSamples.isEmpty());
        // Rows with the same name collapse into one hash entry, so a duplicated name also fails
        // this count of 11.
        QCOMPARE(FProfAbbrByFactName.size(), 11);
    }

    // Detaches the document so no lookup keeps pointing at FDoc after the test object is gone.
    void cleanupTestCase() { SetGameDocument(nullptr); }

    // Professions, the two id tables, attributes and texts: every value a lookup reads is there,
    // in the form its reading expects, and every id table entry names what exists.
    void tablesFollowTheSchema()
    {
        // Abbreviation to name. It rejects duplicates below and is later used to check that each
        // attribute's prof matches its prof_abbr.
        QMap<QString, QString> profNameByAbbr;
        QSet<QString> profNames;
        const pugi::xpath_node_set profs = FDoc.select_nodes("//profession");
        QCOMPARE(profs.size(), size_t(11));
        // The profession with abbreviation X must come first in document order.
        QCOMPARE(Attr(profs[0].node(), "abbr"), QStringLiteral("X"));
        for (const pugi::xpath_node &n : profs) {
            const QString nom = Attr(n.node(), "nom"), abbr = Attr(n.node(), "abbr");
            QVERIFY2(!nom.isEmpty() && !abbr.isEmpty(), qPrintable(nom + "/" + abbr));
            QVERIFY2(!profNameByAbbr.contains(abbr) && !profNames.contains(nom), qPrintable(nom));
            QVERIFY2(!abbr.contains(QLatin1Char('"')) && !nom.contains(QLatin1Char('"')),
                     qPrintable(nom));
            profNameByAbbr.insert(abbr, nom);
            profNames.insert(nom);
        }

        QSet<int> profKeys;
        for (const pugi::xpath_node &n : FDoc.select_nodes("//prof")) {
            const QString key = Attr(n.node(), "key"), value = Attr(n.node(), "value");
            // Profession keys are canonical decimal numbers from 0 to 15 and appear only once.
            // Each names an existing profession abbreviation.
            QVERIFY2(Matches(kCanonical, key) && key.toInt() <= 15, qPrintable(key));
            QVERIFY2(!profKeys.contains(key.toInt()), qPrintable(key));
            QVERIFY2(profNameByAbbr.contains(value), qPrintable(value));
            profKeys.insert(key.toInt());
        }
        // Keys 0 through 10 must all be present; with no duplicates and a maximum of 15, the table
        // therefore has 11 to 16 entries.
        for (int key = 0; key <= 10; ++key)
            QVERIFY2(profKeys.contains(key), qPrintable(QString::number(key)));
        QCOMPARE(ProfAbbrByKey(0), QStringLiteral("X")); // a build without secondary decodes

        // The "x" text is the attribute name a skill carries when it has none, so no real
        // attribute may use that name.
        const QString noAttribute = LangText(QStringLiteral("x"));
        QMap<QString, QString> attrProfByAbbr;
        QSet<QString> attrNames;
        QMap<QString, int> perProfession;
        for (const pugi::xpath_node &n : FDoc.select_nodes("//attribute")) {
            const pugi::xml_node a = n.node();
            const QString nom = Attr(a, "nom"), abbr = Attr(a, "abbr");
            const QString prof = Attr(a, "prof"), profAbbr = Attr(a, "prof_abbr");
            // Abbreviation X is reserved, so a skill's attribute can be told apart from a failed
            // AttrAbbrByName lookup below.
            QVERIFY2(!nom.isEmpty() && !abbr.isEmpty() && abbr != QLatin1String("X"), qPrintable(nom));
            QVERIFY2(!attrProfByAbbr.contains(abbr) && !attrNames.contains(nom), qPrintable(nom));
            QVERIFY2(nom != noAttribute, qPrintable(nom));
            QVERIFY2(Matches("^[a-z]+$", abbr), qPrintable(abbr)); // forum tags read these
            // The attribute's prof name must equal the name of the profession its prof_abbr points
            // to.
            QVERIFY2(profNameByAbbr.value(profAbbr) == prof, qPrintable(nom + ": " + prof));
            attrProfByAbbr.insert(abbr, profAbbr);
            attrNames.insert(nom);
            // Counts the attributes of each profession abbreviation for the limits checked next.
            ++perProfession[profAbbr];
        }
        // The build's rows hold five attributes per profession.
        for (auto it = perProfession.cbegin(); it != perProfession.cend(); ++it)
            QVERIFY2(it.key() == QLatin1String("X") || it.value() <= 5, qPrintable(it.key()));
        QCOMPARE(perProfession.value(QStringLiteral("X")), 8); // the title tracks

        // The attribute key table: keys are canonical, at most 63 and unique. Each value is a
        // keyed attribute abbreviation of a real profession, and no abbreviation is keyed twice.
        QSet<int> attrKeys;
        QSet<QString> keyedAbbrs;
        for (const pugi::xpath_node &n : FDoc.select_nodes("//attr")) {
            const QString key = Attr(n.node(), "key"), value = Attr(n.node(), "value");
            QVERIFY2(Matches(kCanonical, key) && key.toInt() <= 63, qPrintable(key));
            QVERIFY2(!attrKeys.contains(key.toInt()), qPrintable(key));
            QVERIFY2(attrProfByAbbr.contains(value), qPrintable(value));
            QVERIFY2(attrProfByAbbr.value(value) != QLatin1String("X"), qPrintable(value));
            QVERIFY2(!keyedAbbrs.contains(value), qPrintable(value));
            attrKeys.insert(key.toInt());
            keyedAbbrs.insert(value);
        }
        // Exactly 42 keyed attributes. The loop after this requires every non-X attribute to be
        // keyed and no X attribute to be.
        QCOMPARE(attrKeys.size(), 42);
        // Every profession attribute can be written into a code; the title tracks cannot.
        for (auto it = attrProfByAbbr.cbegin(); it != attrProfByAbbr.cend(); ++it)
            QVERIFY2(keyedAbbrs.contains(it.key()) == (it.value() != QLatin1String("X")),
                     qPrintable(it.key()));

        // Lang keys must be unique, and each must carry a value attribute. The attribute only has
        // to be present here; it may be empty.
        QSet<QString> langKeys;
        for (const pugi::xpath_node &n : FDoc.select_nodes("//lang")) {
            const QString key = Attr(n.node(), "key");
            QVERIFY2(!langKeys.contains(key), qPrintable(key));
            QVERIFY2(n.node().attribute("value"), qPrintable(key));
            langKeys.insert(key);
        }
        // Every key the programs look up must resolve to non-empty text.
        for (const QString &key : kLangKeys)
            QVERIFY2(!LangText(key).isEmpty(), qPrintable(key));
        // The version text must contain a date written as four, two and two digits.
        QVERIFY(LangText(QStringLiteral("vers_date")).contains(QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"))));
    }

    // Every skill element: its values in the form the readers expect, its profession and
    // attribute pair consistent with the tables.
    void skillsFollowTheSchema()
    {
        // The same "no attribute" text as above; it selects the branch where prof_attr ends in X.
        const QString noAttribute = LangText(QStringLiteral("x"));
        QSet<QString> profAbbrs;
        for (const pugi::xpath_node &n : FDoc.select_nodes("//profession"))
            profAbbrs.insert(Attr(n.node(), "abbr"));
        // Skill ids must be canonical, positive and unique. Id 0 stays free for the empty bar
        // slot.
        QSet<int> ids;
        const pugi::xpath_node_set skills = FDoc.select_nodes("//skill");
        QVERIFY(skills.size() > 0);
        for (const pugi::xpath_node &n : skills) {
            const pugi::xml_node s = n.node();
            const QString id = Attr(s, "id");
            // The QByteArray stays alive for the whole iteration, so the where pointer used in the
            // messages stays valid.
            const QByteArray whereText = (QStringLiteral("skill ") + id).toUtf8();
            const char *where = whereText.constData();
            QVERIFY2(Matches(kCanonical, id) && id.toInt() > 0, where);
            QVERIFY2(!ids.contains(id.toInt()), where);
            ids.insert(id.toInt());

            // These four are plain digits, and leading zeros are allowed. Energy below may carry a
            // minus sign.
            for (const char *name : {"adrenaline", "recharge", "eregen", "elite"})
                QVERIFY2(Matches(kDigits, Attr(s, name)), where);
            QVERIFY2(Matches("^-?[0-9]{1,9}$", Attr(s, "energy")), where);
            // The casting time is an integer or a decimal with digits on both sides: "2" and
            // "0.75" pass, ".5" and "1." fail.
            QVERIFY2(Matches("^[0-9]+(\\.[0-9]+)?$", Attr(s, "casting")), where);
            QVERIFY2(QStringList({"Co", "Pr", "Fa", "NF", "EN"}).contains(Attr(s, "chap")), where);
            QVERIFY2(!Attr(s, "type").isEmpty(), where);
            // The name and desc children must exist, and their reader text must be non-empty.
            QVERIFY2(s.child("name") && !SkillNodeName(s).isEmpty(), where);
            // The detail panel sets every ".." range in bold; our texts have none.
            QVERIFY2(s.child("desc") && !SkillNodeDesc(s).isEmpty(), where);
            QVERIFY2(!SkillNodeDesc(s).contains(QLatin1String("..")), where);

            const QString prof = Attr(s, "prof"), attribute = Attr(s, "attribute");
            QVERIFY2(profAbbrs.contains(prof), where);
            // X marks "no attribute" in prof_attr. For example, a skill of profession W with no
            // attribute must read "W-X".
            QString attrAbbr = QStringLiteral("X");
            if (attribute != noAttribute) {
                // Any known attribute name must map to an abbreviation other than the reserved X.
                attrAbbr = AttrAbbrByName(attribute);
                QVERIFY2(attrAbbr != QLatin1String("X"), where);
                // A profession's own attribute, or a title track that any profession may use.
                QString owner;
                // Scans every attribute element, and the last match wins. If nothing matches,
                // owner stays empty and the check below fails.
                for (const pugi::xpath_node &a : FDoc.select_nodes("//attribute"))
                    if (Attr(a.node(), "abbr") == attrAbbr)
                        owner = Attr(a.node(), "prof_abbr");
                QVERIFY2(owner == prof || owner == QLatin1String("X"), where);
            }
            // For example, profession W with attribute abbreviation abc must read "W-abc".
            QCOMPARE(Attr(s, "prof_attr"), prof + QLatin1Char('-') + attrAbbr);
        }
        // The empty bar slot is no skill, and the picker's no-attribute entry finds id 2.
        QVERIFY(!SkillNode(0));
        QVERIFY(SkillNode(2));
    }

    // Each row of the fact table, read back through the lookups the windows use.
    void holdsEverySkillOfTheFacts()
    {
        // Turns the fact table's campaign names into chapter codes. An unknown campaign gives an
        // empty string, which fails the comparison.
        const QHash<QString, QString> chapters = {
            {QStringLiteral("Core"), QStringLiteral("Co")},
            {QStringLiteral("Prophecies"), QStringLiteral("Pr")},
            {QStringLiteral("Factions"), QStringLiteral("Fa")},
            {QStringLiteral("Nightfall"), QStringLiteral("NF")},
            {QStringLiteral("Eye of the North"), QStringLiteral("EN")},
        };
        // The loop only looks up the skills in the facts, so comparing the counts first catches
        // extra skills in the document.
        QCOMPARE(FDoc.select_nodes("//skill").size(), size_t(FSkills.size()));
        for (const TRow &f : std::as_const(FSkills)) {
            // A malformed id cell converts to 0, and SkillNode(0) is null, so the next check fails
            // for it.
            const int id = f.value(QStringLiteral("id")).toInt();
            const TXmlNode s = SkillNode(id);
            const QByteArray where = QStringLiteral("skill %1").arg(id).toUtf8();
            QVERIFY2(s, where.constData());
            QCOMPARE(SkillNodeName(s), f.value(QStringLiteral("name")));
            QCOMPARE(SkillNodeType(s), f.value(QStringLiteral("type")));
            QCOMPARE(SkillNodeChap(s), chapters.value(f.value(QStringLiteral("campaign"))));
            QCOMPARE(SkillNodeProf(s), FProfAbbrByFactName.value(f.value(QStringLiteral("profession"))));
            const QString attribute = f.value(QStringLiteral("attribute"));
            // The facts write "None" for no attribute, while the document uses the "x" language
            // text.
            QCOMPARE(SkillNodeAttribute(s), attribute == QLatin1String("None")
                                                ? LangText(QStringLiteral("x"))
                                                : attribute);
            QCOMPARE(SkillNodeEnergy(s), f.value(QStringLiteral("energy")).toInt());
            QCOMPARE(SkillNodeAdrenaline(s), f.value(QStringLiteral("adrenaline")).toInt());
            QCOMPARE(SkillNodeCasting(s), f.value(QStringLiteral("activation")).toDouble());
            QCOMPARE(SkillNodeRecharge(s), f.value(QStringLiteral("recharge")).toInt());
            // The facts give upkeep as a positive number and the document stores it negated: an
            // upkeep of 1 reads back as an eregen of -1.
            QCOMPARE(SkillNodeEregen(s), -f.value(QStringLiteral("upkeep")).toInt());
            QCOMPARE(SkillNodeElite(s), f.value(QStringLiteral("elite")).toInt());
        }
    }

    // The data rows carry only the index into FSamples, and the sample's name serves as the row
    // tag.
    void sampleCodesDecode_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < FSamples.size(); ++i)
            QTest::newRow(FSamples[i].value(QStringLiteral("name")).toUtf8().constData()) << i;
    }

    // A sample build file holds exactly its code; the code decodes into the build the facts
    // describe, its forum text names its skills, and it encodes back to the same build.
    void sampleCodesDecode()
    {
        QFETCH(int, row);
        const TRow &sample = FSamples[row];
        const QString code = sample.value(QStringLiteral("code"));
        const QString file =
            SourcePath(QStringLiteral("data/builds/") + sample.value(QStringLiteral("name")) + ".txt");
        // The file must equal the code's Latin-1 bytes exactly, so a trailing newline or any other
        // extra byte fails.
        QCOMPARE(ReadBytes(file), code.toLatin1());

        TTemplate t;
        t.FCode = code;
        t.Decode();
        QVERIFY(t.FValid);
        const QString prof1 = FProfAbbrByFactName.value(sample.value(QStringLiteral("primary")));
        const QString prof2 = FProfAbbrByFactName.value(sample.value(QStringLiteral("secondary")));
        QCOMPARE(t.FProf1Abbr, prof1);
        QCOMPARE(t.FProf2Abbr, prof2);

        QMap<QString, int> expectedRanks, decodedRanks;
        // The attributes cell is written as "Name=rank;Name=rank". Each name is turned into its
        // abbreviation so it can be compared with the decoded names.
        for (const QString &pair : sample.value(QStringLiteral("attributes")).split(QLatin1Char(';'))) {
            const QStringList parts = pair.split(QLatin1Char('='));
            QCOMPARE(parts.size(), 2);
            const QString abbr = AttrAbbrByName(parts[0]);
            QVERIFY2(abbr != QLatin1String("X"), qPrintable(parts[0]));
            expectedRanks.insert(abbr, parts[1].toInt());
        }
        // Names and values are parallel lists, and index i of one belongs to index i of the other.
        QCOMPARE(t.FAttrValues.Count(), t.FAttrNames.size());
        for (int i = 0; i < t.FAttrNames.size(); ++i)
            decodedRanks.insert(t.FAttrNames[i], t.FAttrValues.GetItem(i));
        // QMap comparison ignores order but fails on any missing, extra or differently ranked
        // attribute.
        QCOMPARE(decodedRanks, expectedRanks);

        const QStringList names = sample.value(QStringLiteral("skills_in_bar_order")).split(QLatin1Char(';'));
        QCOMPARE(names.size(), 8);
        // The expected forum text has the form "[build prof=P/S abbr=rank …][Skill]…[/build]". The
        // "/S" part is left out when both professions are the same.
        QString forum = QStringLiteral("[build prof=") + prof1;
        if (prof1 != prof2)
            forum += QLatin1Char('/') + prof2;
        for (int i = 0; i < t.FAttrNames.size(); ++i)
            forum += QStringLiteral(" %1=%2").arg(t.FAttrNames[i]).arg(t.FAttrValues.GetItem(i));
        forum += QLatin1Char(']');
        for (int slot = 0; slot < 8; ++slot) {
            const int id = t.FSkills.GetItem(slot);
            // An empty slot must decode to id 0, and the forum text shows it as "[Unknown skill id
            // 0]".
            if (names[slot] == QLatin1String("(empty)")) {
                QCOMPARE(id, 0);
                forum += QStringLiteral("[Unknown skill id 0]");
                continue;
            }
            const TXmlNode skill = SkillNode(id);
            QVERIFY2(skill, qPrintable(names[slot]));
            QCOMPARE(SkillNodeName(skill), names[slot]);
            forum += QLatin1Char('[') + names[slot] + QLatin1Char(']');
        }
        forum += QStringLiteral("[/build]");
        QCOMPARE(t.GetBBCode(), forum);

        // Encoding the decoded build and decoding that again gives the same build.
        t.Encode();
        // Every encoded code must start with 'O'.
        QVERIFY(t.FCode.startsWith(QLatin1Char('O')));
        // A fresh object, so nothing decoded into t can carry over into the second decode.
        TTemplate again;
        again.FCode = t.FCode;
        again.Decode();
        QVERIFY(again.FValid);
        QCOMPARE(again.FProf1Abbr, prof1);
        QCOMPARE(again.FProf2Abbr, prof2);
        QCOMPARE(again.FAttrNames, t.FAttrNames);
        for (int i = 0; i < t.FAttrNames.size(); ++i)
            QCOMPARE(again.FAttrValues.GetItem(i), t.FAttrValues.GetItem(i));
        for (int slot = 0; slot < 8; ++slot)
            QCOMPARE(again.FSkills.GetItem(slot), t.FSkills.GetItem(slot));
    }

    // The committed files are what the generator writes from the committed facts, and two runs
    // write the same bytes.
    void generatorIsDeterministicAndUpToDate()
    {
        // Two separate output folders, so the two runs can be compared with each other through the
        // shipped bytes.
        QTemporaryDir first, second;
        QVERIFY(first.isValid() && second.isValid());
        const QString facts = SourcePath(QStringLiteral("data/facts"));
        for (const QTemporaryDir *out : {&first, &second}) {
            const TRun run = RunTool(QStringLiteral("gen_params"), {facts, out->path()});
            QVERIFY2(run.Started, "tools/gen_params is not built");
            QVERIFY2(run.ExitCode == 0, qPrintable(run.Errors));
        }
        const QByteArray shipped = ReadBytes(SourcePath(QStringLiteral("data/params.xml")));
        QVERIFY2(ReadBytes(first.filePath(QStringLiteral("params.xml"))) == shipped,
                 "data/params.xml is not what tools/gen_params writes: run it again");
        // Since both runs must match the shipped file, they also match each other.
        QCOMPARE(ReadBytes(second.filePath(QStringLiteral("params.xml"))), shipped);

        const QString shippedBuilds = SourcePath(QStringLiteral("data/builds"));
        const QStringList names = FileNames(shippedBuilds);
        // There is one committed build file per sample row, and each run must write exactly the
        // same names with the same bytes.
        QCOMPARE(names.size(), FSamples.size());
        for (const QTemporaryDir *out : {&first, &second}) {
            const QString builds = out->filePath(QStringLiteral("builds"));
            QCOMPARE(FileNames(builds), names);
            for (const QString &name : names)
                QCOMPARE(ReadBytes(builds + "/" + name), ReadBytes(shippedBuilds + "/" + name));
        }
    }

    // Each row names a fact file, text to find in it, its replacement, and a message the generator
    // must print on stderr.
    void generatorRefusesBrokenFacts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown attribute")
            << "skills.tsv" << "\tTactics\tSignet\t" << "\tTaktiks\tSignet\t" << "unknown attribute";
        // Removing one tab merges two cells, so the row is one cell short.
        QTest::newRow("missing cell") << "skills.tsv" << "\tSignet\tCore\t" << "\tSignetCore\t"
                                      << "cells";
        // Renumbers id 3 to 2. Id 2 exists elsewhere, since the schema test finds SkillNode(2).
        QTest::newRow("id twice") << "skills.tsv" << "\n3\tSignet of Capture" << "\n2\tSignet of Capture"
                                  << "id twice";
        QTest::newRow("energy with a fraction")
            << "skills.tsv" << "\tCore\t0\t0\t2\t4\t" << "\tCore\t0.5\t0\t2\t4\t" << "bad energy";
        // Changes profession 0's abbreviation from X to Z, so no profession X is left.
        QTest::newRow("no profession X") << "professions.tsv" << "0\tNone\tX" << "0\tNone\tZ"
                                         << "abbreviation X";
    }

    // Faulty facts stop the generator with a message instead of shipping a wrong document.
    void generatorRefusesBrokenFacts()
    {
        QFETCH(QString, file);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, message);
        QTemporaryDir facts, out;
        QVERIFY(facts.isValid() && out.isValid());
        const QString source = SourcePath(QStringLiteral("data/facts"));
        // Copies every fact table into a temporary folder. Only the first occurrence of the find
        // text in the named file is replaced.
        for (const QString &name : FileNames(source, {QStringLiteral("*.tsv")})) {
            QByteArray bytes = ReadBytes(source + "/" + name);
            if (name == file) {
                // The find text must be present, or the copy would be unchanged and the generator
                // would succeed.
                QVERIFY2(bytes.contains(find.toUtf8()), qPrintable(find));
                bytes.replace(bytes.indexOf(find.toUtf8()), find.toUtf8().size(), replace.toUtf8());
            }
            QFile copy(facts.filePath(name));
            QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size());
        }
        const TRun run = RunTool(QStringLiteral("gen_params"), {facts.path(), out.path()});
        QVERIFY(run.Started);
        QVERIFY(run.ExitCode != 0);
        QVERIFY2(run.Errors.contains(message), qPrintable(run.Errors));
        // A refused run must leave no params.xml behind.
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("params.xml"))));
    }
};

// No GUI application object is needed. The core application still supplies applicationDirPath,
// which BuildPath uses to find the tools.
QTEST_GUILESS_MAIN(TstShippedData)
#include "tst_shipped_data.moc"

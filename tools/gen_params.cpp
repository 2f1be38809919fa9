// Writes the shipped game data from the fact tables of data/facts:
//   gen_params <facts-dir> <out-dir>
// gives <out-dir>/params.xml (professions, id tables, attributes, interface texts, skills) and
// <out-dir>/builds/<sample name>.txt (one template code per file, no line break).
// The output depends on the fact tables alone, so the same facts always give the same bytes; the
// data tests regenerate it and compare it with the committed files.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Shown at the end of the main window's caption.
const char *const kVersionDate = "version 1.0, 2026-12-14";

// The profession of skills common to every profession, as the lists show it.
const char *const kNoProfessionName = "No profession";
// The entry for no attribute (lang "x") and the attribute text of a skill without attribute.
const char *const kNoAttributeName = "No attribute";

// A title-track rank is added to the attribute list after the sorted table attributes. It gets
// template id -1 and profession 0, so it never appears in attr_keys.
struct TitleTrack {
    // Written as the attribute's "nom" and as the skills' attribute name. Skills name it in their
    // attribute cell.
    const char *name;
    // Becomes the attribute abbreviation. Like every abbreviation, it must not be empty, "X" or
    // used twice.
    const char *code;
};
// The title-track ranks that PvE skills use as their attribute. They have no template id.
const TitleTrack kTitleTracks[] = {
    {"Sunspear rank", "sun"}, {"Lightbringer rank", "lig"}, {"Kurzick rank", "kur"},
    {"Luxon rank", "lux"},    {"Asura rank", "asu"},        {"Deldrimor rank", "del"},
    {"Ebon Vanguard rank", "ebo"}, {"Norn rank", "nor"},
};

// Maps a skill's campaign cell to the short "chap" code in params.xml and to the wording used in
// its description.
struct Chapter {
    // Compared exactly with the skill's campaign cell. A campaign missing from kChapters stops
    // generation.
    const char *campaign;
    const char *code;
    const char *text; // as the descriptions name it
};
// Searched linearly for each skill; the order here does not change the output.
const Chapter kChapters[] = {
    {"Core", "Co", "the core game"},
    {"Prophecies", "Pr", "Prophecies"},
    {"Factions", "Fa", "Factions"},
    {"Nightfall", "NF", "Nightfall"},
    {"Eye of the North", "EN", "Eye of the North"},
};

// Every interface text the programs look up, in the order the window uses them.
const std::pair<const char *, const char *> kLangTexts[] = {
    {"professions", "Professions"},
    {"attributes", "Attributes"},
    {"skills", "Skills"},
    {"show_build", "Builds"},
    {"nom", "Name"},
    {"jeu", "Game"},
    {"template", "Build folder"},
    {"x", kNoAttributeName},
    {"select_folder", "Choose the folder of your build files"},
    {"del_file", "Delete this build file?"},
    {"save_build", "Save this code into the build file?"},
    {"save", "Save"},
    {"cancel", "Cancel"},
    {"vers_date", kVersionDate},
    {"filename", "File name :"},
    {"add_file", "New build file"},
    {"rename", "Rename the build file"},
    {"rename_error", "A build file of that name exists already."},
};

// Every check ends here. The exception unwinds generate() to main, which prints it and returns 1.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// One tab-separated table: a header line, then rows of exactly as many cells. Cells are split on
// tabs only, since names hold double quotes that a CSV reader would take away.
class Table {
public:
    // Reads the whole file at once. It ends generation on an unreadable or empty file, or on any
    // row whose cell count differs from the header's.
    Table(const QString &path) : path_(path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1").arg(path));
        const QString text = QString::fromUtf8(file.readAll());
        // Splitting on '\n' and then dropping a trailing '\r' accepts both Unix and Windows line
        // ends.
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString &line : lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        // Removes trailing empty lines so a final newline does not become a one-cell row. An empty
        // line in the middle still fails the cell count.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        if (lines.isEmpty())
            fail(QStringLiteral("%1 is empty").arg(path));
        header_ = lines.takeFirst().split(QLatin1Char('\t'));
        int lineNo = 1;
        for (const QString &line : std::as_const(lines)) {
            ++lineNo;
            QStringList cells = line.split(QLatin1Char('\t'));
            if (cells.size() != header_.size())
                fail(QStringLiteral("%1:%2: %3 cells, the header has %4")
                         .arg(path).arg(lineNo).arg(cells.size()).arg(header_.size()));
            rows_.append(cells);
        }
    }

    // Callers loop r from 0 to size() - 1; cell() does not check the row.
    qsizetype size() const { return rows_.size(); }

    // The column is looked up by name on every call. A missing column therefore fails on the first
    // read of it, not when the file is loaded.
    QString cell(qsizetype row, const char *column) const
    {
        const qsizetype c = header_.indexOf(QLatin1String(column));
        if (c < 0)
            fail(QStringLiteral("%1 has no column %2").arg(path_, QLatin1String(column)));
        return rows_[row][c];
    }

    // A cell that must hold a non-negative decimal integer.
    int number(qsizetype row, const char *column) const
    {
        // Accepts 1 to 9 digits only. The largest value, 999999999, fits in an int, so toInt
        // cannot overflow. Signs, spaces and empty cells are refused.
        const QString text = cell(row, column);
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (!digits.match(text).hasMatch())
            fail(QStringLiteral("%1: row %2: %3 is not a number: '%4'")
                     .arg(path_).arg(row + 2).arg(QLatin1String(column), text));
        return text.toInt();
    }

private:
    // Kept only so that error messages can name the file.
    QString path_;
    QStringList header_;
    QList<QStringList> rows_;
};

void require(bool ok, const QString &message)
{
    if (!ok)
        fail(message);
}

// Filled from professions.tsv. After sorting, index 0 is the entry with id 0 and abbreviation "X".
struct Profession {
    int id = 0;
    QString name; // display name
    // Must not be empty. The entry with id 0 has "X", which skill prof_attr values also use for a
    // missing attribute.
    QString abbr;
};

struct Attribute {
    int id = -1; // template id; -1 for a title track
    QString name;
    QString abbr;
    // 0 only for title tracks. Table attributes must name a real profession other than 0.
    int profId = 0;
    // Primary-only attributes sort before the others of their profession.
    bool primaryOnly = false;
};

// Every field is read from one row of skills.tsv. The cost and time fields stay text so they are
// written out exactly.
struct Skill {
    int id = 0;
    QString name, profession, attribute, type, campaign;
    // adrenaline, recharge, sacrifice and overcast go through QString::number, so "00" becomes
    // "0". energy, activation and upkeep keep the cell's text.
    QString energy, adrenaline, activation, recharge, upkeep, sacrifice, overcast;
    bool elite = false, pveOnly = false, pvpVersion = false;
    // 0 when the pvp_split_id cell is empty; otherwise the id of the skill used instead in PvP.
    int pvpSplitId = 0;
};

QString numberWord(const QString &seconds)
{
    return seconds == QLatin1String("1") ? QStringLiteral("1 second")
                                         : seconds + QStringLiteral(" seconds");
}

// Our own short description, made of the facts alone: kind, profession and attribute, chapter,
// costs and times, and what sets the skill apart (elite, PvE only, PvP split).
QString describe(const Skill &s, const QString &profession, const QString &chapterText,
                 const QHash<int, QString> &pvpOf, const QHash<int, QString> &pvpBaseOf)
{
    // The sentences are collected in a fixed order and joined with single spaces.
    QStringList out;
    QString kind = s.type;
    if (s.elite)
        kind = QStringLiteral("Elite ") + kind;
    // The text "None" in the attribute cell is reworded; any other attribute name, including a
    // title track's, is used as it stands.
    const QString attribute = s.attribute == QLatin1String("None")
                                  ? QStringLiteral("no attribute")
                                  : s.attribute;
    // For example, an elite "Spell" of a skill whose profession cell is "None", with no attribute,
    // from the Core chapter gives "Elite Spell (any profession, no attribute) from the core
    // game.".
    out << QStringLiteral("%1 (%2, %3) from %4.")
               .arg(kind,
                    s.profession == QLatin1String("None") ? QStringLiteral("any profession")
                                                          : profession,
                    attribute, chapterText);

    QStringList costs;
    if (s.energy != QLatin1String("0"))
        costs << QStringLiteral("%1 energy").arg(s.energy);
    if (s.adrenaline != QLatin1String("0"))
        costs << QStringLiteral("%1 adrenaline").arg(s.adrenaline);
    if (s.sacrifice != QLatin1String("0"))
        costs << QStringLiteral("%1% of maximum health").arg(s.sacrifice);
    // With energy 5, adrenaline 0 and sacrifice 10 this gives "Costs 5 energy and 10% of maximum
    // health."; with all three "0" it gives "No cost.".
    out << (costs.isEmpty() ? QStringLiteral("No cost.")
                            : QStringLiteral("Costs %1.").arg(costs.join(QStringLiteral(" and "))));

    out << (s.activation == QLatin1String("0")
                ? QStringLiteral("Instant.")
                : QStringLiteral("Takes %1 to use.").arg(numberWord(s.activation)));
    out << (s.recharge == QLatin1String("0")
                ? QStringLiteral("No recharge.")
                : QStringLiteral("Recharges in %1.").arg(numberWord(s.recharge)));
    // Upkeep is checked to be "0" or "-1", so mid(1) drops the minus sign: "-1" prints as 1.
    if (s.upkeep != QLatin1String("0"))
        out << QStringLiteral("Lowers energy regeneration by %1 while maintained.")
                   .arg(s.upkeep.mid(1));
    if (s.overcast != QLatin1String("0"))
        out << QStringLiteral("Causes %1 overcast.").arg(s.overcast);
    if (s.pveOnly)
        out << QStringLiteral("Usable in PvE only.");
    // pvpBaseOf is keyed by the split target. The target names its base skill only if its own
    // pvp_version flag is set.
    if (s.pvpVersion && pvpBaseOf.contains(s.id))
        out << QStringLiteral("PvP version of %1.").arg(pvpBaseOf.value(s.id));
    // pvpOf is keyed by the skill that has a split id and names the skill that replaces it in PvP.
    if (pvpOf.contains(s.id))
        out << QStringLiteral("In PvP, %1 is used instead.").arg(pvpOf.value(s.id));
    return out.join(QLatin1Char(' '));
}

// A sample's name as a file name that every file system takes.
QString safeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            out += QLatin1Char('-');
        else
            out += c;
    }
    out = out.trimmed();
    // Trailing dots are removed after trimming, so "name..." becomes "name".
    while (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    // A name made only of spaces and dots leaves nothing and stops generation.
    require(!out.isEmpty(), QStringLiteral("sample without a usable name: '%1'").arg(name));
    return out;
}

// Every element is appended, so the output order is the order of the calls.
pugi::xml_node child(pugi::xml_node parent, const char *name)
{
    return parent.append_child(name);
}

void attr(pugi::xml_node node, const char *name, const QString &value)
{
    // pugixml copies the value, so the temporary UTF-8 buffer only has to last for this statement.
    node.append_attribute(name).set_value(value.toUtf8().constData());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate keeps a longer older file from leaving its tail behind. A short write or a failed
    // flush counts as failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.flush())
        fail(QStringLiteral("cannot write %1").arg(path));
}

void generate(const QString &factsDir, const QString &outDir)
{
    // All four tables are read from here; professions come first because attributes and skills are
    // checked against them.
    const QDir facts(factsDir);

    // ---- professions, by template id; id 0 is no profession ----
    const Table profTable(facts.filePath(QStringLiteral("professions.tsv")));
    QList<Profession> professions;
    for (qsizetype r = 0; r < profTable.size(); ++r) {
        Profession p;
        p.id = profTable.number(r, "id");
        p.name = profTable.cell(r, "name");
        p.abbr = profTable.cell(r, "abbreviation");
        require(!p.abbr.isEmpty(), QStringLiteral("profession %1 has no abbreviation").arg(p.id));
        professions.append(p);
    }
    // Sorting by id makes the output independent of the table's row order and puts id 0 first for
    // the check below.
    std::sort(professions.begin(), professions.end(),
              [](const Profession &a, const Profession &b) { return a.id < b.id; });
    require(!professions.isEmpty() && professions.first().id == 0
                && professions.first().abbr == QLatin1String("X"),
            QStringLiteral("professions.tsv needs id 0 with the abbreviation X"));
    // These maps hold pointers into professions, which stays unchanged from here on; appending to
    // the list or sorting it later would make them dangle.
    QHash<QString, const Profession *> profByName;
    QHash<int, const Profession *> profById;
    for (const Profession &p : std::as_const(professions)) {
        require(!profById.contains(p.id), QStringLiteral("profession id %1 twice").arg(p.id));
        // Profession ids above 15 are refused.
        require(p.id <= 15, QStringLiteral("profession id %1 does not fit a code").arg(p.id));
        profById.insert(p.id, &p);
        profByName.insert(p.name, &p);
    }
    // Only the id 0 entry is renamed, and only where it is shown; skills still match the table's
    // own name through profByName.
    auto profDisplayName = [](const Profession &p) {
        return p.id == 0 ? QString::fromLatin1(kNoProfessionName) : p.name;
    };

    // ---- attributes: each profession's in profession order, the primary one first ----
    const Table attrTable(facts.filePath(QStringLiteral("attributes.tsv")));
    QList<Attribute> attributes;
    for (qsizetype r = 0; r < attrTable.size(); ++r) {
        Attribute a;
        a.id = attrTable.number(r, "id");
        a.name = attrTable.cell(r, "name");
        a.abbr = attrTable.cell(r, "forum_code");
        a.profId = attrTable.number(r, "profession_id");
        a.primaryOnly = attrTable.number(r, "primary_only") != 0;
        // Profession 0 is refused here, so table attributes always belong to a real profession.
        require(profById.contains(a.profId) && a.profId != 0,
                QStringLiteral("attribute %1 of an unknown profession").arg(a.name));
        // The name cell and the id cell must name the same profession, so neither can drift from
        // the other.
        require(profById.value(a.profId)->name == attrTable.cell(r, "profession"),
                QStringLiteral("attribute %1: profession name and id disagree").arg(a.name));
        // Attribute ids above 63 are refused.
        require(a.id <= 63, QStringLiteral("attribute id %1 does not fit a code").arg(a.id));
        attributes.append(a);
    }
    // Attributes are ordered by profession, then primary-only ones first, then by id. For one
    // profession with id 5 primary-only and id 2 not, the order is 5, then 2.
    std::sort(attributes.begin(), attributes.end(), [](const Attribute &a, const Attribute &b) {
        if (a.profId != b.profId)
            return a.profId < b.profId;
        if (a.primaryOnly != b.primaryOnly)
            return a.primaryOnly;
        return a.id < b.id;
    });
    // Title tracks go after the sort, in array order, so they end the list.
    for (const TitleTrack &t : kTitleTracks) {
        Attribute a;
        a.name = QString::fromLatin1(t.name);
        a.abbr = QString::fromLatin1(t.code);
        attributes.append(a);
    }
    QHash<QString, const Attribute *> attrByName;
    QSet<QString> abbrs;
    QSet<int> attrIds;
    for (const Attribute &a : std::as_const(attributes)) {
        require(!attrByName.contains(a.name), QStringLiteral("attribute %1 twice").arg(a.name));
        // "X" is kept for the no-attribute case in prof_attr, so an attribute cannot use it.
        require(!abbrs.contains(a.abbr) && !a.abbr.isEmpty() && a.abbr != QLatin1String("X"),
                QStringLiteral("attribute abbreviation '%1' empty, X or twice").arg(a.abbr));
        // Title tracks all have id -1 and are exempt from the duplicate-id check.
        require(a.id < 0 || !attrIds.contains(a.id), QStringLiteral("attribute id %1 twice").arg(a.id));
        require(a.name != QLatin1String(kNoAttributeName),
                QStringLiteral("an attribute is named like the no-attribute entry"));
        // The pointers into attributes stay valid because the list is not changed after this loop.
        attrByName.insert(a.name, &a);
        abbrs.insert(a.abbr);
        if (a.id >= 0)
            attrIds.insert(a.id);
    }

    // ---- skills, by id ----
    const Table skillTable(facts.filePath(QStringLiteral("skills.tsv")));
    QList<Skill> skills;
    QHash<int, QString> nameById;
    for (qsizetype r = 0; r < skillTable.size(); ++r) {
        Skill s;
        s.id = skillTable.number(r, "id");
        s.name = skillTable.cell(r, "name");
        s.profession = skillTable.cell(r, "profession");
        s.attribute = skillTable.cell(r, "attribute");
        s.type = skillTable.cell(r, "type");
        s.campaign = skillTable.cell(r, "campaign");
        s.energy = skillTable.cell(r, "energy");
        // Reading these through number() checks them and normalises them to plain decimal text for
        // describe()'s "0" comparisons.
        s.adrenaline = QString::number(skillTable.number(r, "adrenaline"));
        s.activation = skillTable.cell(r, "activation");
        s.recharge = QString::number(skillTable.number(r, "recharge"));
        s.upkeep = skillTable.cell(r, "upkeep");
        s.sacrifice = QString::number(skillTable.number(r, "sacrifice"));
        s.overcast = QString::number(skillTable.number(r, "overcast"));
        s.elite = skillTable.number(r, "elite") != 0;
        s.pveOnly = skillTable.number(r, "pve_only") != 0;
        s.pvpVersion = skillTable.number(r, "pvp_version") != 0;
        const QString split = skillTable.cell(r, "pvp_split_id");
        // An empty cell means no split; any other text must be a number.
        s.pvpSplitId = split.isEmpty() ? 0 : skillTable.number(r, "pvp_split_id");

        const QString where = QStringLiteral("skill %1 (%2)").arg(s.id).arg(s.name);
        // Ids must lie in 1 .. 8388607, that is, below 1 << 23.
        require(s.id > 0 && s.id < (1 << 23), where + QStringLiteral(": id out of range"));
        // nameById is filled as rows are read, so it also detects a repeated id.
        require(!nameById.contains(s.id), where + QStringLiteral(": id twice"));
        require(!s.name.isEmpty() && !s.type.isEmpty(), where + QStringLiteral(": no name or type"));
        require(profByName.contains(s.profession), where + QStringLiteral(": unknown profession"));
        require(profByName.value(s.profession)->id == skillTable.number(r, "profession_id"),
                where + QStringLiteral(": profession name and id disagree"));
        require(s.attribute == QLatin1String("None") || attrByName.contains(s.attribute),
                where + QStringLiteral(": unknown attribute"));
        const QString attrId = skillTable.cell(r, "attribute_id");
        const Attribute *a = attrByName.value(s.attribute);
        // An empty attribute_id is allowed only for "None" or a title track, both of which have no
        // template id. Otherwise the id must match the named attribute's.
        require(attrId.isEmpty() ? (a == nullptr || a->id < 0)
                                 : (a != nullptr && a->id == attrId.toInt()),
                where + QStringLiteral(": attribute name and id disagree"));
        static const QRegularExpression signedInt(QStringLiteral("^-?[0-9]{1,9}$"));
        // Activation is a plain decimal such as "2" or "0.75", with at most 6 digits on each side.
        static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6})?$"));
        require(signedInt.match(s.energy).hasMatch(), where + QStringLiteral(": bad energy"));
        require(decimal.match(s.activation).hasMatch(), where + QStringLiteral(": bad activation"));
        require(s.upkeep == QLatin1String("0") || s.upkeep == QLatin1String("-1"),
                where + QStringLiteral(": bad upkeep"));
        nameById.insert(s.id, s.name);
        skills.append(s);
    }
    // Sorting skills by id gives a stable skill order in params.xml.
    std::sort(skills.begin(), skills.end(),
              [](const Skill &a, const Skill &b) { return a.id < b.id; });
    // The PvP maps are built only after every name is known, so a split may point to a skill read
    // later.
    QHash<int, QString> pvpOf, pvpBaseOf;
    for (const Skill &s : std::as_const(skills)) {
        if (s.pvpSplitId == 0)
            continue;
        require(nameById.contains(s.pvpSplitId),
                QStringLiteral("skill %1: unknown PvP split %2").arg(s.id).arg(s.pvpSplitId));
        pvpOf.insert(s.id, nameById.value(s.pvpSplitId));
        // If two skills split to the same target, the one with the higher id, handled last, is the
        // one recorded.
        pvpBaseOf.insert(s.pvpSplitId, s.name);
    }

    // ---- the document ----
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    doc.append_child(pugi::node_comment)
        .set_value(" Game data and interface texts of Tarnwick and Tarnholm. Written by "
                   "tools/gen_params from data/facts: edit the facts or the generator, not this "
                   "file. ");
    // Sections are written in a fixed order: professions, prof_keys, attributes, attr_keys, texts,
    // skills.
    pugi::xml_node root = doc.append_child("params");

    // This includes the id 0 entry, shown with kNoProfessionName.
    pugi::xml_node profsNode = child(root, "professions");
    for (const Profession &p : std::as_const(professions)) {
        pugi::xml_node n = child(profsNode, "profession");
        attr(n, "nom", profDisplayName(p));
        attr(n, "abbr", p.abbr);
    }
    // Maps each profession's template id, as text, to its abbreviation.
    pugi::xml_node profKeys = child(root, "prof_keys");
    for (const Profession &p : std::as_const(professions)) {
        pugi::xml_node n = child(profKeys, "prof");
        attr(n, "key", QString::number(p.id));
        attr(n, "value", p.abbr);
    }

    pugi::xml_node attrsNode = child(root, "attributes");
    for (const Attribute &a : std::as_const(attributes)) {
        // Title tracks have profession 0, which exists by the earlier check, so they are listed
        // under the no-profession entry with abbreviation "X".
        const Profession &p = *profById.value(a.profId);
        pugi::xml_node n = child(attrsNode, "attribute");
        attr(n, "nom", a.name);
        attr(n, "abbr", a.abbr);
        attr(n, "prof", profDisplayName(p));
        attr(n, "prof_abbr", p.abbr);
    }
    // Only attributes with a template id go into attr_keys, sorted by that id rather than by the
    // display order.
    QList<const Attribute *> byId;
    for (const Attribute &a : std::as_const(attributes))
        if (a.id >= 0)
            byId.append(&a);
    std::sort(byId.begin(), byId.end(),
              [](const Attribute *a, const Attribute *b) { return a->id < b->id; });
    pugi::xml_node attrKeys = child(root, "attr_keys");
    for (const Attribute *a : std::as_const(byId)) {
        pugi::xml_node n = child(attrKeys, "attr");
        attr(n, "key", QString::number(a->id));
        attr(n, "value", a->abbr);
    }

    pugi::xml_node langs = child(root, "texts");
    // The texts are written in kLangTexts order, with keys and values as given there.
    for (const auto &[key, value] : kLangTexts) {
        pugi::xml_node n = child(langs, "lang");
        n.append_attribute("key").set_value(key);
        n.append_attribute("value").set_value(value);
    }

    pugi::xml_node skillsNode = child(root, "skills");
    for (const Skill &s : std::as_const(skills)) {
        const Profession &p = *profByName.value(s.profession);
        const Attribute *a = attrByName.value(s.attribute);
        const Chapter *chapter = nullptr;
        for (const Chapter &c : kChapters)
            if (s.campaign == QLatin1String(c.campaign))
                chapter = &c;
        require(chapter != nullptr,
                QStringLiteral("skill %1: unknown campaign %2").arg(s.id).arg(s.campaign));

        pugi::xml_node n = child(skillsNode, "skill");
        attr(n, "id", QString::number(s.id));
        // This is the profession abbreviation, a dash, and the attribute abbreviation, or "X" when
        // there is none. For example, "A" and "b" give "A-b", and no attribute gives "A-X".
        attr(n, "prof_attr", p.abbr + QLatin1Char('-') + (a ? a->abbr : QStringLiteral("X")));
        attr(n, "prof", p.abbr);
        attr(n, "attribute", a ? a->name : QString::fromLatin1(kNoAttributeName));
        attr(n, "type", s.type);
        attr(n, "chap", QString::fromLatin1(chapter->code));
        attr(n, "adrenaline", s.adrenaline);
        attr(n, "energy", s.energy);
        attr(n, "casting", s.activation);
        attr(n, "recharge", s.recharge);
        // An upkeep of "-1" is written as eregen "1"; "0" is written as "0".
        attr(n, "eregen", s.upkeep == QLatin1String("-1") ? QStringLiteral("1") : QStringLiteral("0"));
        attr(n, "elite", s.elite ? QStringLiteral("1") : QStringLiteral("0"));
        // The name and the description are element text rather than attributes.
        child(n, "name").text().set(s.name.toUtf8().constData());
        child(n, "desc").text().set(
            describe(s, p.name, QString::fromLatin1(chapter->text), pvpOf, pvpBaseOf)
                .toUtf8()
                .constData());
    }

    std::ostringstream xml;
    // Two-space indentation; the bytes depend only on the document built above.
    doc.save(xml, "  ", pugi::format_indent, pugi::encoding_utf8);
    QDir out(outDir);
    // mkpath creates the output folder and its builds folder as needed. params.xml is written
    // before the samples are checked, so a bad sample leaves it in place.
    require(out.mkpath(QStringLiteral("builds")), QStringLiteral("cannot make %1/builds").arg(outDir));
    writeFile(out.filePath(QStringLiteral("params.xml")), QByteArray::fromStdString(xml.str()));

    // ---- sample builds: exactly the code, no line break ----
    const Table samples(facts.filePath(QStringLiteral("samples.tsv")));
    QSet<QString> names;
    // Only letters, digits, '+' and '/', at least one of them. '=' padding and whitespace are
    // refused.
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+$"));
    for (qsizetype r = 0; r < samples.size(); ++r) {
        const QString name = safeFileName(samples.cell(r, "name")) + QStringLiteral(".txt");
        const QString code = samples.cell(r, "code");
        require(base64.match(code).hasMatch(), QStringLiteral("sample %1: bad code").arg(name));
        // Names are compared in lower case, so "A.txt" and "a.txt" count as the same file.
        require(!names.contains(name.toLower()), QStringLiteral("sample name %1 twice").arg(name));
        names.insert(name.toLower());
        // The code is written with no line break. toLatin1 is lossless here because the pattern
        // allows ASCII only.
        writeFile(out.filePath(QStringLiteral("builds/") + name), code.toLatin1());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Returns 2 for wrong usage, 1 when generation fails and 0 on success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_params <facts-dir> <out-dir>\n");
        return 2;
    }
    try {
        // Both paths are decoded from the local 8-bit encoding.
        generate(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gen_params: %s\n", e.what());
        return 1;
    }
    return 0;
}

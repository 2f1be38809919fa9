// Per-call times of the template codec and of the game-data lookups it leans on.
//
//   bench_core [params.xml]
//
// Without an argument the game data is generated in memory: the professions, the attributes, the
// profession and attribute key tables and 3,500 skills, shaped as params.xml is. With an
// argument that file is loaded instead. The codec is also timed on three small documents made from
// it: the build's own "prof" and "attr" elements alone, all the "prof" and "attr" elements, and
// the whole document without its skills.
//
// Targets: decode + encode under 5 us (small document, lookups included); SkillNode under 250 us
// and GetBBCode of a full bar under 2.5 ms (3,500-skill document).
//
// The figures are wall-clock times: run it on a quiet machine (the medians of the batches are
// the figures to read; the paired-batch difference is the codec's share without its lookups).
#include "Exceptions.h"
#include "UTemplate.h"
#include "params.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace {

long long GSink = 0; // read at the end, so the measured calls cannot be dropped

// ---- the generated document --------------------------------------------------------------------

struct TProf {
    const char *Name;
    const char *Abbr;
};
const TProf kProfs[] = {{"No profession", "X"}, {"Warrior", "W"},   {"Ranger", "R"},
                        {"Monk", "Mo"},         {"Necromancer", "N"}, {"Mesmer", "Me"},
                        {"Elementalist", "E"},  {"Assassin", "A"},  {"Ritualist", "Rt"},
                        {"Paragon", "P"},       {"Dervish", "D"}};

struct TAttr {
    int Key;
    const char *Name;
    const char *Abbr;
    int Prof; // index into kProfs
};
const TAttr kAttrs[] = {
    {0, "Fast Casting", "fas", 5},        {1, "Illusion Magic", "ill", 5},
    {2, "Domination Magic", "dom", 5},    {3, "Inspiration Magic", "ins", 5},
    {4, "Blood Magic", "blo", 4},         {5, "Death Magic", "dea", 4},
    {6, "Soul Reaping", "sou", 4},        {7, "Curses", "cur", 4},
    {8, "Air Magic", "air", 6},           {9, "Earth Magic", "ear", 6},
    {10, "Fire Magic", "fir", 6},         {11, "Water Magic", "wat", 6},
    {12, "Energy Storage", "ene", 6},     {13, "Healing Prayers", "hea", 3},
    {14, "Smiting Prayers", "smi", 3},    {15, "Protection Prayers", "pro", 3},
    {16, "Divine Favor", "div", 3},       {17, "Strength", "str", 1},
    {18, "Axe Mastery", "axe", 1},        {19, "Hammer Mastery", "ham", 1},
    {20, "Swordsmanship", "swo", 1},      {21, "Tactics", "tac", 1},
    {22, "Beast Mastery", "bea", 2},      {23, "Expertise", "exp", 2},
    {24, "Wilderness Survival", "wil", 2}, {25, "Marksmanship", "mar", 2},
    {29, "Dagger Mastery", "dag", 7},     {30, "Deadly Arts", "dly", 7},
    {31, "Shadow Arts", "sha", 7},        {32, "Communing", "com", 8},
    {33, "Restoration Magic", "res", 8},  {34, "Channeling Magic", "cha", 8},
    {35, "Critical Strikes", "cri", 7},   {36, "Spawning Power", "spa", 8},
    {37, "Spear Mastery", "spe", 9},      {38, "Command", "cmd", 9},
    {39, "Motivation", "mot", 9},         {40, "Leadership", "lea", 9},
    {41, "Scythe Mastery", "scy", 10},    {42, "Wind Prayers", "win", 10},
    {43, "Earth Prayers", "eap", 10},     {44, "Mysticism", "mys", 10}};

constexpr int kSkillCount = 3500;

std::string XmlEscape(const std::string &S)
{
    std::string r;
    for (const char c : S) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

std::string GeneratedParams()
{
    const char *const types[] = {"Spell", "Enchantment Spell", "Hex Spell", "Skill", "Stance",
                                 "Attack", "Shout", "Signet", "Echo", "Weapon Spell"};
    const char *const chaps[] = {"Co", "Pr", "Fa", "NF", "EN"};
    std::string x;
    x.reserve(2 << 20);
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<params>\n  <professions>\n";
    for (const TProf &p : kProfs)
        x += std::string("    <profession nom=\"") + p.Name + "\" abbr=\"" + p.Abbr + "\" />\n";
    x += "  </professions>\n  <prof_keys>\n";
    for (int k = 0; k < int(std::size(kProfs)); ++k)
        x += "    <prof key=\"" + std::to_string(k) + "\" value=\"" + kProfs[k].Abbr + "\" />\n";
    x += "  </prof_keys>\n  <attributes>\n";
    for (const TAttr &a : kAttrs)
        x += std::string("    <attribute nom=\"") + a.Name + "\" abbr=\"" + a.Abbr + "\" prof=\"" +
             kProfs[a.Prof].Name + "\" prof_abbr=\"" + kProfs[a.Prof].Abbr + "\" />\n";
    x += "  </attributes>\n  <attr_keys>\n";
    for (const TAttr &a : kAttrs)
        x += "    <attr key=\"" + std::to_string(a.Key) + "\" value=\"" + a.Abbr + "\" />\n";
    x += "  </attr_keys>\n  <langs>\n";
    const char *const keys[] = {"professions", "attributes", "skills",   "show_build",
                                "nom",         "jeu",        "template", "x",
                                "select_folder", "del_file", "save_build", "save",
                                "cancel",      "vers_date",  "filename", "add_file",
                                "rename",      "rename_error"};
    for (const char *k : keys)
        x += std::string("    <lang key=\"") + k + "\" value=\"Text of " + k + "\" />\n";
    x += "  </langs>\n  <skills>\n";
    for (int id = 1; id <= kSkillCount; ++id) {
        const TAttr &a = kAttrs[id % std::size(kAttrs)];
        const bool common = id % 9 == 0;
        const char *prof = common ? "X" : kProfs[a.Prof].Abbr;
        const char *attr = common ? "X" : a.Abbr;
        const std::string name = "Skill number " + std::to_string(id);
        const char *type = types[id % std::size(types)];
        x += "    <skill id=\"" + std::to_string(id) + "\" prof_attr=\"" + prof + "-" + attr +
             "\" prof=\"" + prof + "\" attribute=\"" + (common ? "No attribute" : a.Name) +
             "\" type=\"" + type + "\" chap=\"" + chaps[id % 5] + "\" adrenaline=\"" +
             std::to_string(id % 4 == 0 ? 5 : 0) + "\" energy=\"" + std::to_string(5 * (id % 4)) +
             "\" casting=\"" + (id % 3 ? "0.75" : "2") + "\" recharge=\"" +
             std::to_string(5 + id % 40) + "\" eregen=\"" + std::to_string(id % 7 == 0) +
             "\" elite=\"" + std::to_string(id % 11 == 0) + "\">\n";
        x += "      <name>" + XmlEscape(name) + "</name>\n";
        x += "      <desc>" +
             XmlEscape(std::string(type) + " (" + kProfs[a.Prof].Name + ", " + a.Name +
                       "). For 5...17 seconds, target foe takes 10...58 damage & loses 1...3 "
                       "energy. Costs 10 energy. Recharges in 20 seconds.") +
             "</desc>\n    </skill>\n";
    }
    x += "  </skills>\n</params>\n";
    return x;
}

// ---- timing ------------------------------------------------------------------------------------

struct TTiming {
    double Median; // microseconds per call, median of the batches
    double Mean;   // microseconds per call over all calls
    double Min;    // microseconds per call, fastest batch
    long long Calls;
};

// Runs F in batches of about 2 ms each for about Budget seconds (and at least MinBatches
// batches), after a warm-up that also sizes the batches.
TTiming Measure(const std::function<void()> &F, double Budget = 0.6, int MinBatches = 15)
{
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration D) { return std::chrono::duration<double>(D).count(); };
    int batch = 1;
    for (;;) { // warm-up and sizing
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            F();
        if (seconds(Clock::now() - t0) >= 0.002 || batch >= (1 << 24))
            break;
        batch *= 2;
    }
    std::vector<double> perCall;
    double total = 0;
    long long calls = 0;
    const auto start = Clock::now();
    while (int(perCall.size()) < MinBatches || seconds(Clock::now() - start) < Budget) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            F();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        perCall.push_back(us / batch);
        total += us;
        calls += batch;
    }
    std::sort(perCall.begin(), perCall.end());
    return {perCall[perCall.size() / 2], total / double(calls), perCall.front(), calls};
}

// The median per-call difference A - B, from batches of A and B run in turns (so that the load of
// the machine weighs on both alike).
double MedianDifference(const std::function<void()> &A, const std::function<void()> &B,
                        double Budget = 0.6, int MinPairs = 15)
{
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration D) { return std::chrono::duration<double>(D).count(); };
    int batch = 1;
    for (;;) { // warm-up and sizing on A
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            A();
        if (seconds(Clock::now() - t0) >= 0.002 || batch >= (1 << 24))
            break;
        batch *= 2;
    }
    auto timeBatch = [&](const std::function<void()> &F) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            F();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / batch;
    };
    std::vector<double> differences;
    const auto start = Clock::now();
    while (int(differences.size()) < MinPairs || seconds(Clock::now() - start) < Budget) {
        const double a = timeBatch(A);
        const double b = timeBatch(B);
        differences.push_back(a - b);
    }
    std::sort(differences.begin(), differences.end());
    return differences[differences.size() / 2];
}

void Report(const char *Name, const TTiming &T, double TargetUs = 0)
{
    std::printf("  %-44s median %10.3f us   mean %10.3f us   min %10.3f us   (%lld calls)",
                Name, T.Median, T.Mean, T.Min, T.Calls);
    if (TargetUs > 0)
        std::printf("   target < %g us: %s", TargetUs, T.Median < TargetUs ? "met" : "MISSED");
    std::printf("\n");
}

// ---- the build measured ------------------------------------------------------------------------

struct TBuild {
    QString Abbr1, Abbr2;
    QStringList AttrNames;
    QList<int> Ranks;
    QList<int> Skills; // eight ids, all held by the document
};

// A full build from the document itself: the first two professions with an id above 0, four
// attributes and eight skills spread over the document, the last one included (the slowest to
// find when a search stops at the first match).
TBuild BuildFromDocument(const pugi::xml_document &Doc)
{
    TBuild b;
    QStringList profs;
    for (const pugi::xpath_node &n : Doc.select_nodes("//prof"))
        if (n.node().attribute("key").as_int() > 0)
            profs << QString::fromUtf8(n.node().attribute("value").value());
    if (profs.size() < 2)
        throw std::runtime_error("the document has fewer than two professions with an id");
    b.Abbr1 = profs[0];
    b.Abbr2 = profs[2 % profs.size()];
    const pugi::xpath_node_set attrs = Doc.select_nodes("//attr");
    for (size_t i = 0; i < attrs.size() && b.AttrNames.size() < 4; i += std::max<size_t>(1, attrs.size() / 4)) {
        b.AttrNames << QString::fromUtf8(attrs[i].node().attribute("value").value());
        b.Ranks << int(12 - 3 * b.Ranks.size());
    }
    const pugi::xpath_node_set skills = Doc.select_nodes("//skill");
    if (skills.size() < 8)
        throw std::runtime_error("the document has fewer than eight skills");
    for (int slot = 0; slot < 8; ++slot) {
        const size_t i = skills.size() - 1 - slot * (skills.size() / 8);
        b.Skills << skills[i].node().attribute("id").as_int();
    }
    return b;
}

void Apply(const TBuild &B, TTemplate &T)
{
    T.Clear();
    T.SetProfessions(B.Abbr1, B.Abbr2);
    for (int i = 0; i < B.AttrNames.size(); ++i) {
        T.FAttrNames.append(B.AttrNames[i]);
        T.FAttrValues.Add(B.Ranks[i]);
    }
    for (int slot = 0; slot < 8; ++slot)
        T.FSkills.SetItem(slot, B.Skills[slot]);
}

void CodecTimings(const char *Title, const TBuild &Build)
{
    std::printf("%s\n", Title);
    TTemplate t;
    Apply(Build, t);
    t.Encode();
    const QString code = t.FCode;
    TTemplate d;
    d.FCode = code;
    d.Decode();
    if (!d.FValid)
        throw std::runtime_error("the benchmark build does not decode");
    const int prof1 = d.FProf1, prof2 = d.FProf2;
    std::vector<int> attrIds;
    for (const QString &name : Build.AttrNames)
        attrIds.push_back(AttrKeyByAbbr(name));

    const TTiming dec = Measure([&] {
        d.FCode = code;
        d.Decode();
        GSink += d.FSkills.GetItem(0);
    });
    Report("Decode", dec);
    const TTiming enc = Measure([&] {
        t.Encode();
        GSink += t.FCode.size();
    });
    Report("Encode", enc);
    const TTiming both = Measure([&] {
        d.FCode = code;
        d.Decode();
        d.Encode();
        GSink += d.FCode.size();
    });
    Report("Decode + Encode", both, 5.0);
    // The lookups that one decode and one encode make, alone: the codec's own share is the rest.
    const std::function<void()> decodeEncode = [&] {
        d.FCode = code;
        d.Decode();
        d.Encode();
        GSink += d.FCode.size();
    };
    const std::function<void()> lookups = [&] {
        GSink += ProfAbbrByKey(prof1).size() + ProfAbbrByKey(prof2).size();
        for (const int id : attrIds)
            GSink += AttrAbbrByKey(id).size();
        for (const QString &name : Build.AttrNames)
            GSink += AttrKeyByAbbr(name);
    };
    const std::string label = "  of which lookups (" + std::to_string(2 + 2 * attrIds.size()) + ")";
    Report(label.c_str(), Measure(lookups));
    std::printf("  %-44s median %10.3f us   (paired batches)\n",
                "  codec's own share: the difference", MedianDifference(decodeEncode, lookups));
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        pugi::xml_document big;
        if (argc > 1) {
            const pugi::xml_parse_result r = big.load_file(argv[1]);
            if (!r) {
                std::fprintf(stderr, "cannot load %s: %s\n", argv[1], r.description());
                return 1;
            }
            std::printf("game data: %s\n", argv[1]);
        } else {
            const std::string xml = GeneratedParams();
            if (!big.load_buffer(xml.data(), xml.size())) {
                std::fprintf(stderr, "the generated document does not parse\n");
                return 1;
            }
            std::printf("game data: generated in memory (%zu bytes)\n", xml.size());
        }
        const size_t skillCount = big.select_nodes("//skill").size();
        std::printf("  %zu skills, %zu professions (prof), %zu attributes (attr)\n", skillCount,
                    big.select_nodes("//prof").size(), big.select_nodes("//attr").size());

        // Two small documents: the same without its skills, and the key tables alone (the
        // "prof" and "attr" elements, all that Decode and Encode look up).
        pugi::xml_document small;
        small.reset(big);
        for (const pugi::xpath_node &n : small.select_nodes("//skill"))
            n.node().parent().remove_child(n.node());
        pugi::xml_document keys;
        pugi::xml_node keysRoot = keys.append_child("params");
        for (const pugi::xpath_node &n : big.select_nodes("//prof | //attr"))
            keysRoot.append_copy(n.node());

        const TBuild build = BuildFromDocument(big);

        // The smallest document the build decodes and encodes with: its own "prof" and "attr"
        // elements alone.
        pugi::xml_document own;
        pugi::xml_node ownRoot = own.append_child("params");
        for (const pugi::xpath_node &n : big.select_nodes("//prof | //attr")) {
            const QString value = QString::fromUtf8(n.node().attribute("value").value());
            const bool prof = std::string(n.node().name()) == "prof";
            if (prof ? value == build.Abbr1 || value == build.Abbr2
                     : build.AttrNames.contains(value))
                ownRoot.append_copy(n.node());
        }
        std::printf("  build: %s/%s, %lld attributes, skills", qPrintable(build.Abbr1),
                    qPrintable(build.Abbr2), (long long)build.AttrNames.size());
        for (const int id : build.Skills)
            std::printf(" %d", id);
        std::printf("\n\n");

        SetGameDocument(&own);
        CodecTimings("Codec, the build's own entries alone (2 prof, 4 attr elements):", build);
        std::printf("\n");
        SetGameDocument(&keys);
        CodecTimings("Codec, key tables alone (prof and attr elements):", build);
        std::printf("\n");
        SetGameDocument(&small);
        CodecTimings("Codec, the document without its skills:", build);
        std::printf("\n");
        SetGameDocument(&big);
        CodecTimings("Codec, whole document:", build);

        // With no document every lookup answers at once (attribute ids read 0): Encode's bit
        // and text handling alone.
        SetGameDocument(nullptr);
        {
            TTemplate t;
            Apply(build, t);
            std::printf("\nCodec without game data (lookups answer at once):\n");
            Report("Encode", Measure([&] {
                       t.Encode();
                       GSink += t.FCode.size();
                   }));
        }
        SetGameDocument(&big);

        std::printf("\nLookups and forum text, whole document:\n");
        TTemplate t;
        Apply(build, t);
        Report("GetBBCode, full bar",
               Measure([&] { GSink += t.GetBBCode().size(); }), 2500.0);
        const int lastId = build.Skills[0];
        Report("SkillNode, last skill of the document",
               Measure([&] { GSink += SkillNode(lastId).empty() ? 0 : 1; }), 250.0);
        int next = 0;
        Report("SkillNode, the eight ids of the bar",
               Measure([&] { GSink += SkillNode(build.Skills[next++ & 7]).empty() ? 0 : 1; }),
               250.0);
        Report("SkillNode, an id not in the document",
               Measure([&] { GSink += SkillNode(99999999).empty() ? 0 : 1; }), 250.0);
        const pugi::xml_node first = SkillNode(build.Skills[0]);
        const QString profAttr = QString::fromUtf8(first.attribute("prof_attr").value());
        const QString prof = profAttr.section(QLatin1Char('-'), 0, 0);
        const QString attr = profAttr.section(QLatin1Char('-'), 1);
        const size_t listed = SkillsOfProfAttr(prof, attr).size();
        const std::string label = "SkillsOfProfAttr(" + prof.toStdString() + ", " +
                                  attr.toStdString() + "), " + std::to_string(listed) + " skills";
        Report(label.c_str(), Measure([&] { GSink += SkillsOfProfAttr(prof, attr).size(); }));
        Report("SkillsOfProfAttr(X, X)",
               Measure([&] { GSink += SkillsOfProfAttr("X", "X").size(); }));
        Report("ProfAbbrByKey", Measure([&] { GSink += ProfAbbrByKey(3).size(); }));
        Report("AttrAbbrByKey", Measure([&] { GSink += AttrAbbrByKey(17).size(); }));
        Report("AttrKeyByAbbr", Measure([&] { GSink += AttrKeyByAbbr(build.AttrNames[0]); }));
        SetGameDocument(nullptr);
        std::printf("\n(checksum %lld)\n", GSink);
    } catch (const Exception &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.Message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}

#include "params.h"

#include "Common.h"
#include "Exceptions.h"

#include <string>

namespace {

const pugi::xml_document *GDocument = nullptr;

// One query of the data file for elements of one name with one attribute test (Step, such as
// "prof[@key=$v]"), compiled once for the whole run, with its value bound as the string variable
// $v. Binding (instead of writing the value into the expression) keeps any character of the
// value, quotes included, out of the expression's syntax.
//
// The query engine gathers every candidate of a "//" search before it tests them, so a search
// for the first match would walk the whole document even when the match stands in a small table
// near its start. First() therefore asks the document's sections (the children of its top-level
// elements) one after the other, in document order, and stops at the first that holds a match:
// the same element as "//" + Step would give first, at the cost of the sections before it.
class TBoundQuery {
public:
    explicit TBoundQuery(const char *Step)
        : FValue(FVariables.add("v", pugi::xpath_type_string)),
          FAll(("//" + std::string(Step)).c_str(), &FVariables),
          FSelf(("self::" + std::string(Step)).c_str(), &FVariables),
          FInSection(("descendant-or-self::" + std::string(Step)).c_str(), &FVariables)
    {
    }
    TBoundQuery(const TBoundQuery &) = delete;
    TBoundQuery &operator=(const TBoundQuery &) = delete;

    // The first matching element in document order, or a null node.
    TXmlNode First(const QString &Value) const
    {
        const pugi::xml_document *Doc = GDocument;
        if (!Doc)
            return TXmlNode();
        Bind(Value);
        for (const pugi::xml_node &Top : Doc->children()) {
            if (Top.type() != pugi::node_element)
                continue;
            if (const pugi::xml_node Found = FSelf.evaluate_node(Top).node())
                return Found;
            for (const pugi::xml_node &Section : Top.children())
                if (const pugi::xml_node Found = FInSection.evaluate_node(Section).node())
                    return Found;
        }
        return TXmlNode();
    }

    // Every matching element, in document order.
    TXmlNodeList All(const QString &Value) const
    {
        const pugi::xml_document *Doc = GDocument;
        if (!Doc)
            return TXmlNodeList();
        Bind(Value);
        TXmlNodeList Result = FAll.evaluate_node_set(*Doc);
        Result.sort();
        return Result;
    }

private:
    void Bind(const QString &Value) const { FValue->set(Value.toUtf8().constData()); }

    // Declared in this order: the variable must exist before the queries are compiled with it.
    pugi::xpath_variable_set FVariables;
    pugi::xpath_variable *FValue;
    pugi::xpath_query FAll;
    pugi::xpath_query FSelf;
    pugi::xpath_query FInSection;
};

QString FromXml(const char *Text) { return QString::fromUtf8(Text); }

QString NodeLabel(const TXmlNode &Node)
{
    return Node ? FromXml(Node.name()) : QStringLiteral("(no node)");
}

// The text of a required attribute.
QString RequiredAttribute(const TXmlNode &Node, const char *Name)
{
    const pugi::xml_attribute Attr = Node.attribute(Name);
    if (!Attr)
        throw EXmlError(QStringLiteral("Attribute \"%1\" missing in element \"%2\"")
                            .arg(FromXml(Name), NodeLabel(Node)));
    return FromXml(Attr.value());
}

// Appends the text and CDATA of every node below Root, in document order. The walk keeps no
// stack of its own and makes no call per level: a data file may nest elements to any depth.
void AppendText(const pugi::xml_node &Root, std::string &Out)
{
    pugi::xml_node Node = Root.first_child();
    while (Node) {
        if (Node.type() == pugi::node_pcdata || Node.type() == pugi::node_cdata) {
            Out += Node.value();
        } else if (Node.type() == pugi::node_element && Node.first_child()) {
            Node = Node.first_child();
            continue;
        }
        while (Node != Root && !Node.next_sibling())
            Node = Node.parent();
        if (Node == Root)
            return;
        Node = Node.next_sibling();
    }
}

// The whole text content of a required child element.
QString RequiredChildText(const TXmlNode &Node, const char *Name)
{
    const pugi::xml_node Child = Node.child(Name);
    if (!Child)
        throw EXmlError(QStringLiteral("Element \"%1\" missing in element \"%2\"")
                            .arg(FromXml(Name), NodeLabel(Node)));
    std::string Text;
    AppendText(Child, Text);
    return QString::fromStdString(Text);
}

// The lookups that answer one attribute of the first matching element.
QString FirstAttribute(const TBoundQuery &Query, const QString &Value, const char *Name,
                       const QString &NoMatch)
{
    const TXmlNode Node = Query.First(Value);
    return Node ? RequiredAttribute(Node, Name) : NoMatch;
}

int ReadSignedInteger(const QString &Text)
{
    bool Ok = false;
    const int Value = StrToIntRules(Text, &Ok);
    return Ok ? Value : 0;
}

double ReadFloat(const QString &Text)
{
    bool Ok = false;
    const double Value = StrToFloatDot(Text, &Ok);
    return Ok ? Value : 0.0;
}

} // namespace

void SetGameDocument(const pugi::xml_document *Doc) { GDocument = Doc; }
const pugi::xml_document *GameDocument() { return GDocument; }

// ---- single-element lookups ----

QString AttrAbbrByName(const QString &Name)
{
    static const TBoundQuery Query("attribute[@nom=$v]");
    return FirstAttribute(Query, Name, "abbr", QStringLiteral("X"));
}

QString ProfAbbrByName(const QString &Name)
{
    static const TBoundQuery Query("profession[@nom=$v]");
    return FirstAttribute(Query, Name, "abbr", QString());
}

QString ProfAbbrByKey(int Key)
{
    static const TBoundQuery Query("prof[@key=$v]");
    return FirstAttribute(Query, QString::number(Key), "value", QString());
}

QString AttrAbbrByKey(int Key)
{
    static const TBoundQuery Query("attr[@key=$v]");
    return FirstAttribute(Query, QString::number(Key), "value", QString());
}

QString LangText(const QString &Key)
{
    static const TBoundQuery Query("lang[@key=$v]");
    return FirstAttribute(Query, Key, "value", QString());
}

int ProfKeyByAbbr(const QString &Abbr)
{
    static const TBoundQuery Query("prof[@value=$v]");
    const TXmlNode Node = Query.First(Abbr);
    return Node ? DigitsToInt(RequiredAttribute(Node, "key")) : 0;
}

int AttrKeyByAbbr(const QString &Abbr)
{
    static const TBoundQuery Query("attr[@value=$v]");
    // Template decoding relies on this one never failing: any trouble reads as attribute 0.
    try {
        const TXmlNode Node = Query.First(Abbr);
        return Node ? DigitsToInt(RequiredAttribute(Node, "key")) : 0;
    } catch (...) {
        return 0;
    }
}

TXmlNode SkillNode(int Id)
{
    // The walk over every node of the document is the cost here: pugixml collects all the
    // "skill" elements before it tests their ids, so forms of the same meaning that ask for the
    // first match only ("(//skill[@id=$v])[1]", "/descendant::skill[@id=$v][1]") are no faster,
    // and "//skill[@id=$v][1]" is slower (the id test then runs on every skill).
    static const TBoundQuery Query("skill[@id=$v]");
    return Query.First(QString::number(Id));
}

// ---- node lists ----

TXmlNodeList ProfessionNodes()
{
    static const pugi::xpath_query Query("//profession");
    const pugi::xml_document *Doc = GDocument;
    if (!Doc)
        return TXmlNodeList();
    TXmlNodeList Result = Query.evaluate_node_set(*Doc);
    Result.sort();
    return Result;
}

TXmlNodeList AttributesOfProfName(const QString &ProfName)
{
    static const TBoundQuery Query("attribute[@prof=$v]");
    return Query.All(ProfName);
}

TXmlNodeList AttributesOfProfAbbr(const QString &ProfAbbr)
{
    static const TBoundQuery Query("attribute[@prof_abbr=$v]");
    return Query.All(ProfAbbr);
}

TXmlNodeList SkillsOfProfAttr(const QString &ProfAbbr, const QString &AttrAbbr)
{
    static const TBoundQuery Query("skill[@prof_attr=$v]");
    return Query.All(ProfAbbr + QLatin1Char('-') + AttrAbbr);
}

// ---- node readers ----

QString ProfNodeAbbr(const TXmlNode &Node) { return RequiredAttribute(Node, "abbr"); }
QString ProfNodeName(const TXmlNode &Node) { return RequiredAttribute(Node, "nom"); }
QString AttrNodeAbbr(const TXmlNode &Node) { return RequiredAttribute(Node, "abbr"); }
QString AttrNodeName(const TXmlNode &Node) { return RequiredAttribute(Node, "nom"); }
QString AttrNodeProfAbbr(const TXmlNode &Node) { return RequiredAttribute(Node, "prof_abbr"); }
int SkillNodeId(const TXmlNode &Node) { return DigitsToInt(RequiredAttribute(Node, "id")); }
QString SkillNodeName(const TXmlNode &Node) { return RequiredChildText(Node, "name"); }
QString SkillNodeDesc(const TXmlNode &Node) { return RequiredChildText(Node, "desc"); }
QString SkillNodeProf(const TXmlNode &Node) { return RequiredAttribute(Node, "prof"); }
QString SkillNodeAttribute(const TXmlNode &Node) { return RequiredAttribute(Node, "attribute"); }
QString SkillNodeType(const TXmlNode &Node) { return RequiredAttribute(Node, "type"); }
QString SkillNodeChap(const TXmlNode &Node) { return RequiredAttribute(Node, "chap"); }

int SkillNodeAdrenaline(const TXmlNode &Node)
{
    return DigitsToInt(RequiredAttribute(Node, "adrenaline"));
}

int SkillNodeEnergy(const TXmlNode &Node) { return ReadSignedInteger(RequiredAttribute(Node, "energy")); }
double SkillNodeCasting(const TXmlNode &Node) { return ReadFloat(RequiredAttribute(Node, "casting")); }
int SkillNodeRecharge(const TXmlNode &Node) { return DigitsToInt(RequiredAttribute(Node, "recharge")); }
int SkillNodeEregen(const TXmlNode &Node) { return DigitsToInt(RequiredAttribute(Node, "eregen")); }
int SkillNodeElite(const TXmlNode &Node) { return DigitsToInt(RequiredAttribute(Node, "elite")); }

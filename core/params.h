#pragma once
// Lookups in the game-data document (params.xml): professions, attributes, skills and the
// interface texts. Every lookup searches the whole document (elements of one name at any depth)
// and answers from the first match in document order; node lists come in document order.
// Values are bound as query variables, so no value can change what a query selects.
#include <QString>
#include <pugixml.hpp>

using TXmlNode = pugi::xml_node;          // a null node stands for "no node"
using TXmlNodeList = pugi::xpath_node_set; // read with size() and operator[]

// The document every lookup reads. The main window points it at its own document when it loads
// it; tests point it at a fixture. With no document set every lookup finds nothing.
void SetGameDocument(const pugi::xml_document *Doc);
const pugi::xml_document *GameDocument();

// ---- single-element lookups (value for no match in brackets) ----
QString AttrAbbrByName(const QString &Name);   // ["X"]
QString ProfAbbrByName(const QString &Name);   // [""]
QString ProfAbbrByKey(int Key);                // [""]
QString AttrAbbrByKey(int Key);                // [""]
QString LangText(const QString &Key);          // [""]
int ProfKeyByAbbr(const QString &Abbr);        // [0]
int AttrKeyByAbbr(const QString &Abbr);        // [0, also on any failure; never throws]
TXmlNode SkillNode(int Id);                    // [null node]

// ---- node lists ----
TXmlNodeList ProfessionNodes();
TXmlNodeList AttributesOfProfName(const QString &ProfName);
TXmlNodeList AttributesOfProfAbbr(const QString &ProfAbbr);
TXmlNodeList SkillsOfProfAttr(const QString &ProfAbbr, const QString &AttrAbbr);

// ---- node readers: throw EXmlError when the node lacks what they read ----
QString ProfNodeAbbr(const TXmlNode &Node);
QString ProfNodeName(const TXmlNode &Node);
QString AttrNodeAbbr(const TXmlNode &Node);
QString AttrNodeName(const TXmlNode &Node);
QString AttrNodeProfAbbr(const TXmlNode &Node);
int SkillNodeId(const TXmlNode &Node);
QString SkillNodeName(const TXmlNode &Node);
QString SkillNodeDesc(const TXmlNode &Node);
QString SkillNodeProf(const TXmlNode &Node);
QString SkillNodeAttribute(const TXmlNode &Node);
QString SkillNodeType(const TXmlNode &Node);
QString SkillNodeChap(const TXmlNode &Node);
int SkillNodeAdrenaline(const TXmlNode &Node);
int SkillNodeEnergy(const TXmlNode &Node);      // signed integer; 0 for any unreadable text
double SkillNodeCasting(const TXmlNode &Node);  // "." decimal; 0 for any unreadable text
int SkillNodeRecharge(const TXmlNode &Node);
int SkillNodeEregen(const TXmlNode &Node);
int SkillNodeElite(const TXmlNode &Node);

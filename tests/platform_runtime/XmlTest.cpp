/*
 * Exercises XmlNode as a handle onto a shared, mutable tree: parsing, attributes, moving children,
 * copying, printing and errors. Copies of a handle refer to the same node, so an edit through one
 * shows through the others, and only deepCopy makes a separate tree. A handle keeps its node and
 * everything below it alive, but not its parent. An empty handle tests false and stands for no
 * such node, while wrong-kind calls, cycles and malformed text throw XmlError.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/Xml.h"

using namespace platform;

namespace {

// The environment variable wins over the source tree's fixture folder. A file that can't be opened
// yields an empty string, which parses to a document without a root, so the caller's check of the
// root is what reports it.
std::string readFixture(const char* name) {
    const char* dir = std::getenv("VEXO_FIXTURES");
    std::ifstream in(std::string(dir ? dir : VEXO_SOURCE_DIR "/tests/fixtures") + "/runtime/" + name,
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each node must carry a name attribute, because the result of get is dereferenced without a test.
std::string names(const std::vector<XmlNode>& nodes) {
    std::string out;
    for (const auto& n : nodes) out += (out.empty() ? "" : ",") + *n.get("name");
    return out;
}

}  // namespace

TEST(Xml, FirstElementSkipsMarkBeforeRootAndChildrenByName) {
    XmlNode doc = XmlNode::parse(readFixture("sheet.xml"));
    ASSERT_TRUE(doc.isDocument());
    XmlNode root = doc.firstElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.name(), "TextureAtlas");
    EXPECT_EQ(root.get("imagePath"), "sheet.png");
    EXPECT_EQ(names(root.elementsNamed("SubTexture")), "idle0000,idle0001,run & jump");
    // One more element than the three SubTexture ones, so elementsNamed is seen to filter and not
    // just to list.
    EXPECT_EQ(root.elements().size(), 4u);
    EXPECT_GT(root.children().size(), root.elements().size());  // text and comments are children too
    EXPECT_EQ(root.parent(), doc);
    EXPECT_FALSE(doc.parent());
}

TEST(Xml, AttributesKeepDocumentOrderAndCase) {
    XmlNode e = XmlNode::parse(R"(<a z="1" b="2" B="3"/>)").firstElement();
    EXPECT_EQ(e.attributes(), (std::vector<std::string>{"z", "b", "B"}));
    EXPECT_EQ(e.get("B"), "3");
    // Names are case-sensitive: z is present at this point, Z is not.
    EXPECT_FALSE(e.exists("Z"));
    e.set("b", "20");  // replaced in place
    // A new name goes to the end, whereas setting an existing one keeps its place. With z removed,
    // the order is therefore b, B, new.
    e.set("new", "x");
    EXPECT_TRUE(e.remove("z"));
    EXPECT_FALSE(e.remove("z"));
    EXPECT_EQ(e.attributes(), (std::vector<std::string>{"b", "B", "new"}));
    EXPECT_EQ(e.toString(), R"(<a b="20" B="3" new="x"/>)");
}

TEST(Xml, ChildInsertRemoveAndMove) {
    XmlNode doc = XmlNode::parse("<r><a/><b/></r>");
    XmlNode r = doc.firstElement();
    XmlNode c = XmlNode::createElement("c");
    r.insertChild(c, 0);
    EXPECT_EQ(r.toString(), "<r><c/><a/><b/></r>");
    // The handle made before the insertion sees its new parent, since insertChild attaches the
    // node itself and not a copy.
    EXPECT_EQ(c.parent(), r);

    XmlNode b = r.elementsNamed("b")[0];
    XmlNode a = r.elementsNamed("a")[0];
    a.addChild(b);  // moving takes it from its old parent
    EXPECT_EQ(r.toString(), "<r><c/><a><b/></a></r>");
    EXPECT_EQ(b.parent(), a);

    EXPECT_TRUE(r.removeChild(c));
    // The second call finds that c is no longer a child of r, and says so by its result instead of
    // throwing.
    EXPECT_FALSE(r.removeChild(c));
    EXPECT_FALSE(c.parent());
    // At this point b lies under a, and a under r, so accepting r below b would close a loop. The
    // print after the three refusals shows that a failed add leaves the tree as it was.
    EXPECT_THROW(b.addChild(r), XmlError);  // an ancestor inside its own descendant
    EXPECT_THROW(r.addChild(r), XmlError);
    EXPECT_THROW(r.addChild(XmlNode::createDocument()), XmlError);
    EXPECT_EQ(r.toString(), "<r><a><b/></a></r>");
}

TEST(Xml, NodesOutliveTheirDocument) {
    XmlNode child;
    {
        // This handle is the only one to the document, so leaving the block releases the document
        // and the root r, while child still holds keep and its x.
        XmlNode doc = XmlNode::parse("<r><keep k=\"v\"><x/></keep></r>");
        child = doc.firstElement().firstElement();
    }
    EXPECT_EQ(child.name(), "keep");
    EXPECT_EQ(child.toString(), R"(<keep k="v"><x/></keep>)");
    EXPECT_FALSE(child.parent());  // its parent went with the document
}

TEST(Xml, DeepCopyIsDetachedAndIndependent) {
    XmlNode r = XmlNode::parse("<r a=\"1\"><c>t</c></r>").firstElement();
    XmlNode copy = r.deepCopy();
    EXPECT_FALSE(copy.parent());
    EXPECT_EQ(copy.toString(), r.toString());
    copy.set("a", "2");
    // Reaches the text node inside the copied c. Had the copy shared any node below the top, the
    // original would now print u as well.
    copy.firstElement().firstChild().setValue("u");
    EXPECT_EQ(r.toString(), "<r a=\"1\"><c>t</c></r>");
    EXPECT_EQ(copy.toString(), "<r a=\"2\"><c>u</c></r>");
    EXPECT_EQ(copy.firstElement().parent(), copy);
}

TEST(Xml, KindNamesAndWrongKindErrors) {
    // One document holds a node of each kind expected below. The text and the CDATA section inside
    // r stay two separate children, although they touch.
    XmlNode doc = XmlNode::parse("<?pi data?><!DOCTYPE r><!--c--><r>text<![CDATA[<raw>]]></r>");
    std::vector<std::string> kinds;
    for (const auto& n : doc.children()) kinds.push_back(n.kindName());
    for (const auto& n : doc.firstElement().children()) kinds.push_back(n.kindName());
    EXPECT_EQ(kinds, (std::vector<std::string>{"ProcessingInstruction", "DocType", "Comment", "Element", "PCData",
                                               "CData"}));
    EXPECT_EQ(doc.kindName(), "Document");

    XmlNode text = doc.firstElement().firstChild();
    EXPECT_EQ(text.value(), "text");
    try {
        (void)text.name();
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_STREQ(e.what(), "Bad node type, expected Element but found PCData");
    }
    EXPECT_THROW(text.addChild(XmlNode::createElement("x")), XmlError);
    EXPECT_THROW(text.set("a", "b"), XmlError);
    EXPECT_FALSE(text.get("a"));
    // An element has no value of its own; its text is in its child nodes.
    EXPECT_THROW((void)doc.firstElement().value(), XmlError);
    EXPECT_THROW((void)XmlNode().kind(), XmlError);
    EXPECT_EQ(doc.toString(), "<?pi data?><!DOCTYPE r><!--c--><r>text<![CDATA[<raw>]]></r>");
}

TEST(Xml, TextIsEscapedOnPrintAndEntitiesAreNotExpanded) {
    XmlNode doc = XmlNode::parse(R"(<!DOCTYPE r [<!ENTITY boom "BOOM">]><r a="&quot;&lt;">&amp;&#65;&boom;</r>)");
    XmlNode r = doc.firstElement();
    EXPECT_EQ(r.get("a"), "\"<");
    // Built-in and numeric references are decoded, so &amp; becomes an ampersand and &#65; becomes
    // A. The declared entity boom is left as literal text, which is why its ampersand is escaped
    // when printed.
    EXPECT_EQ(r.firstChild().value(), "&A&boom;");
    EXPECT_EQ(r.toString(), R"(<r a="&quot;&lt;">&amp;A&amp;boom;</r>)");
    // Printed text parses back to the same tree.
    EXPECT_EQ(XmlNode::parse(r.toString()).firstElement().toString(), r.toString());
}

TEST(Xml, MalformedTextThrows) {
    const char* texts[] = {"<a>", "<a></b>", "<a x=1/>", "<a x=\"1\" x=\"2\"/>", "</a>", "<a><b></a>", "<"};
    for (const char* text : texts) EXPECT_THROW(XmlNode::parse(text), XmlError) << text;
    // Text without any element still parses; the missing root shows up as an empty handle, which
    // callers must test for.
    EXPECT_FALSE(XmlNode::parse("").firstElement());
    EXPECT_FALSE(XmlNode::parse("<!-- only a comment -->").firstElement());
}

TEST(Xml, DeepNestingIsRefused) {
    std::string deep;
    // Every tag is closed again, so the text is well formed and only its depth of 5000 can make
    // parse throw.
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    EXPECT_THROW(XmlNode::parse(deep), XmlError);
}

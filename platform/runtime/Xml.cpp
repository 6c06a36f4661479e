/*
 * Turns XML text into a tree of shared nodes with the help of pugixml, and lets handles read,
 * change, copy and print that tree. Parsing copies all it needs out of pugixml's document, which
 * is dropped when parse returns. A parent owns its children through shared pointers while a child
 * links back weakly, so a tree is freed once no handle holds it. Each change keeps the two
 * directions in step: a node sits in at most one child list, and its parent link names the owner
 * of that list. Operations that need a certain kind ask kind() first, which also refuses empty
 * handles.
 */
#include "platform/runtime/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace platform {

struct XmlNode::Node {
    Kind kind;
    std::string name;   // elements
    std::string value;  // text, comment, DocType and instruction nodes
    std::vector<std::pair<std::string, std::string>> attrs;
    std::vector<std::shared_ptr<Node>> children;
    // Weak, because a shared pointer here would form a cycle with the parent's child list and
    // neither node would be freed.
    std::weak_ptr<Node> parent;

    explicit Node(Kind k) : kind(k) {}
};

namespace {

// Deeper documents are refused: they only come from broken or hostile input.
constexpr std::size_t maxDepth = 1024;

using Kind = XmlNode::Kind;

// Maps pugixml's node types to ours; a type without a counterpart gives nullopt, and parse leaves
// such a node out.
std::optional<Kind> kindOf(pugi::xml_node_type t) {
    switch (t) {
        case pugi::node_element: return Kind::Element;
        case pugi::node_pcdata: return Kind::PCData;
        case pugi::node_cdata: return Kind::CData;
        case pugi::node_comment: return Kind::Comment;
        case pugi::node_doctype: return Kind::DocType;
        case pugi::node_pi:
        case pugi::node_declaration: return Kind::ProcessingInstruction;
        case pugi::node_document: return Kind::Document;
        default: return std::nullopt;
    }
}

// An instruction's text as written between "<?" and "?>".
std::string instructionText(const pugi::xml_node& n) {
    // For an XML declaration the name is "xml" and the loop adds each attribute, giving for
    // example: xml version="1.0". Other instructions carry their text as one value instead.
    std::string text = n.name();
    if (n.type() == pugi::node_declaration) {
        for (const auto& a : n.attributes()) text += std::string(" ") + a.name() + "=\"" + a.value() + "\"";
    } else if (*n.value()) {
        text += std::string(" ") + n.value();
    }
    return text;
}

// Double quotes are escaped only in attribute values, since toString puts those between double
// quotes; in text they can stand as they are.
void escapeInto(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (attribute) {
                    out += "&quot;";
                    break;
                }
                [[fallthrough]];
            default: out += c;
        }
    }
}

bool holdsChildren(Kind k) { return k == Kind::Element || k == Kind::Document; }

}  // namespace

XmlNode XmlNode::parse(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 byte order mark
    pugi::xml_document doc;
    // parse_full keeps comments, instructions, the declaration and the DOCTYPE, which pugixml
    // drops by default; parse_ws_pcdata also keeps text made of white space alone, so indentation
    // shows up as PCData nodes.
    const unsigned flags = pugi::parse_full | pugi::parse_ws_pcdata;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    // A document without any element is still a document (its first element is empty).
    if (!result && result.status != pugi::status_no_document_element)
        throw XmlError("XML parse error at offset " + std::to_string(result.offset) + ": " + result.description());

    auto root = std::make_shared<Node>(Kind::Document);
    // Walk pugixml's tree without recursion: (source node, our parent, depth).
    std::vector<std::tuple<pugi::xml_node, std::shared_ptr<Node>, std::size_t>> todo;
    // Siblings are pushed last to first because the stack pops from its end: for a, b, c the push
    // order is c, b, a, so a is handled first and the child lists come out in document order.
    for (auto child = doc.last_child(); child; child = child.previous_sibling()) todo.emplace_back(child, root, 1);
    while (!todo.empty()) {
        auto [src, parent, depth] = std::move(todo.back());
        todo.pop_back();
        auto kind = kindOf(src.type());
        if (!kind) continue;
        // Top-level nodes have depth 1, so a node at depth 1024 is accepted and one at 1025
        // throws. The bound also limits how deep toString and deepCopy recurse on a parsed tree.
        if (depth > maxDepth) throw XmlError("XML parse error: elements nested too deep");
        auto node = std::make_shared<Node>(*kind);
        if (*kind == Kind::Element) {
            node->name = src.name();
            // The views point at names held by doc, which outlives this set.
            std::unordered_set<std::string_view> seen;
            for (const auto& a : src.attributes()) {
                // pugixml accepts a repeated attribute, so the check is made here; get and set
                // rely on a name occurring once, as they stop at the first hit.
                if (!seen.insert(a.name()).second)
                    throw XmlError(std::string("XML parse error: duplicate attribute ") + a.name() + " on <" +
                                   src.name() + ">");
                node->attrs.emplace_back(a.name(), a.value());
            }
            for (auto child = src.last_child(); child; child = child.previous_sibling())
                todo.emplace_back(child, node, depth + 1);
        } else if (*kind == Kind::ProcessingInstruction) {
            node->value = instructionText(src);
        } else {
            node->value = src.value();
        }
        // The link is set before the node is moved into the list, which leaves the local pointer
        // empty. Children waiting on the stack hold their own pointer to this node.
        node->parent = parent;
        parent->children.push_back(std::move(node));
    }
    return XmlNode(std::move(root));
}

XmlNode XmlNode::createDocument() { return XmlNode(std::make_shared<Node>(Kind::Document)); }

XmlNode XmlNode::createElement(std::string_view name) {
    auto n = std::make_shared<Node>(Kind::Element);
    n->name = name;
    return XmlNode(std::move(n));
}

XmlNode XmlNode::createPCData(std::string_view text) {
    auto n = std::make_shared<Node>(Kind::PCData);
    n->value = text;
    return XmlNode(std::move(n));
}

XmlNode::Kind XmlNode::kind() const {
    // The one check for empty handles: callers that go through kind() first may use node_ without
    // a test of their own.
    if (!node_) throw XmlError("Empty XML node");
    return node_->kind;
}

const char* XmlNode::kindName(Kind k) {
    switch (k) {
        case Kind::Element: return "Element";
        case Kind::PCData: return "PCData";
        case Kind::CData: return "CData";
        case Kind::Comment: return "Comment";
        case Kind::DocType: return "DocType";
        case Kind::ProcessingInstruction: return "ProcessingInstruction";
        case Kind::Document: return "Document";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "Unknown";
}

std::string XmlNode::kindName() const { return kindName(kind()); }

const std::string& XmlNode::name() const {
    if (kind() != Kind::Element) throw XmlError("Bad node type, expected Element but found " + kindName());
    return node_->name;
}

void XmlNode::setName(std::string_view name) {
    if (kind() != Kind::Element) throw XmlError("Bad node type, expected Element but found " + kindName());
    node_->name = name;
}

const std::string& XmlNode::value() const {
    if (holdsChildren(kind())) throw XmlError("Bad node type, unexpected " + kindName());
    return node_->value;
}

void XmlNode::setValue(std::string_view value) {
    if (holdsChildren(kind())) throw XmlError("Bad node type, unexpected " + kindName());
    node_->value = value;
}

// When the parent has been freed, lock() gives a null pointer and so an empty handle.
XmlNode XmlNode::parent() const { return node_ ? XmlNode(node_->parent.lock()) : XmlNode(); }

// Returns a list of its own, so a caller may add or remove children of this node while looping
// over the result.
std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    out.reserve(node_->children.size());
    for (const auto& c : node_->children) out.push_back(XmlNode(c));
    return out;
}

std::vector<XmlNode> XmlNode::elements() const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (const auto& c : node_->children)
        if (c->kind == Kind::Element) out.push_back(XmlNode(c));
    return out;
}

std::vector<XmlNode> XmlNode::elementsNamed(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (const auto& c : node_->children)
        if (c->kind == Kind::Element && c->name == name) out.push_back(XmlNode(c));
    return out;
}

XmlNode XmlNode::firstChild() const {
    return node_ && !node_->children.empty() ? XmlNode(node_->children.front()) : XmlNode();
}

XmlNode XmlNode::firstElement() const {
    if (!node_) return {};
    for (const auto& c : node_->children)
        if (c->kind == Kind::Element) return XmlNode(c);
    return {};
}

void XmlNode::addChild(const XmlNode& child) {
    // The size is taken before a child that already belongs to this node is removed, and
    // insertChild then lowers it to fit: adding a to [a, b, c] passes 3, is cut to 2 and gives [b,
    // c, a]. An empty handle passes 0 and throws in insertChild.
    insertChild(child, node_ ? node_->children.size() : 0);
}

// Makes all its checks before changing anything, so a refused call leaves both trees as they were.
// The position counts in the list after the child has left its old place: moving a to 1 in [a, b,
// c] gives [b, a, c].
void XmlNode::insertChild(const XmlNode& child, std::size_t pos) {
    if (!holdsChildren(kind()))
        throw XmlError("Bad node type, expected Element or Document but found " + kindName());
    if (!child.node_) throw XmlError("Cannot add an empty XML node");
    if (child.node_->kind == Kind::Document) throw XmlError("Cannot add a Document node as a child");
    // Walks from this node up to the root. If the child were met on the way, inserting it would
    // close a loop of owning pointers that is never freed and that toString would follow without
    // end.
    for (auto up = node_; up; up = up->parent.lock())
        if (up == child.node_) throw XmlError("Cannot add an XML node inside itself");
    // Without this the node would stand in two child lists while its parent link names only one of
    // them.
    if (auto old = child.parent()) old.removeChild(child);
    auto& list = node_->children;
    // A position past the end appends instead of failing.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(pos, list.size())), child.node_);
    child.node_->parent = node_;
}

// Looks for the very same node among the direct children, not for an equal one or a deeper one.
// The caller's handle keeps the removed node alive after the erase.
bool XmlNode::removeChild(const XmlNode& child) {
    if (!node_ || !child.node_) return false;
    auto& list = node_->children;
    auto it = std::find(list.begin(), list.end(), child.node_);
    if (it == list.end()) return false;
    list.erase(it);
    child.node_->parent.reset();
    return true;
}

// Gives a copy of the value; an attribute that is present but empty returns "", which differs from
// the nullopt of an absent one.
std::optional<std::string> XmlNode::get(std::string_view att) const {
    if (!node_) return std::nullopt;
    for (const auto& [k, v] : node_->attrs)
        if (k == att) return v;
    return std::nullopt;
}

bool XmlNode::exists(std::string_view att) const { return get(att).has_value(); }

// A known attribute keeps its place in the order and only changes its value; a new one goes to the
// end. This keeps names unique.
void XmlNode::set(std::string_view att, std::string_view value) {
    if (kind() != Kind::Element) throw XmlError("Bad node type, expected Element but found " + kindName());
    for (auto& [k, v] : node_->attrs)
        if (k == att) {
            v = value;
            return;
        }
    node_->attrs.emplace_back(std::string(att), std::string(value));
}

bool XmlNode::remove(std::string_view att) {
    if (kind() != Kind::Element) throw XmlError("Bad node type, expected Element but found " + kindName());
    auto& attrs = node_->attrs;
    auto it = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == att; });
    if (it == attrs.end()) return false;
    attrs.erase(it);
    return true;
}

std::vector<std::string> XmlNode::attributes() const {
    std::vector<std::string> out;
    if (!node_) return out;
    for (const auto& a : node_->attrs) out.push_back(a.first);
    return out;
}

// Each recursive call returns a detached copy of one child, which is then tied to the new parent.
// The topmost copy gets no parent, even when the source node has one.
XmlNode XmlNode::deepCopy() const {
    if (!node_) return {};
    auto copy = std::make_shared<Node>(node_->kind);
    copy->name = node_->name;
    copy->value = node_->value;
    copy->attrs = node_->attrs;
    for (const auto& c : node_->children) {
        XmlNode child = XmlNode(c).deepCopy();
        // Must come before the next statement, which moves the pointer out of child.
        child.node_->parent = copy;
        copy->children.push_back(std::move(child.node_));
    }
    return XmlNode(std::move(copy));
}

// Builds the text recursively, each child returning its own string. An element a with attribute x
// of value 1<2 and no children prints as <a x="1&lt;2"/>.
std::string XmlNode::toString() const {
    std::string out;
    if (!node_) return out;
    const Node& n = *node_;
    switch (n.kind) {
        case Kind::Element:
            out += '<';
            out += n.name;
            for (const auto& [k, v] : n.attrs) {
                out += ' ';
                out += k;
                out += "=\"";
                escapeInto(out, v, true);
                out += '"';
            }
            // An element without children takes the short form, so a parsed <a></a> prints as
            // <a/>.
            if (n.children.empty()) {
                out += "/>";
                break;
            }
            out += '>';
            for (const auto& c : n.children) out += XmlNode(c).toString();
            out += "</" + n.name + ">";
            break;
        case Kind::Document:
            for (const auto& c : n.children) out += XmlNode(c).toString();
            break;
        case Kind::PCData: escapeInto(out, n.value, false); break;
        // XML knows no escapes inside CDATA, comments and instructions, so from here on the stored
        // text goes out unchanged.
        case Kind::CData: out += "<![CDATA[" + n.value + "]]>"; break;
        case Kind::Comment: out += "<!--" + n.value + "-->"; break;
        case Kind::DocType: out += "<!DOCTYPE " + n.value + ">"; break;
        case Kind::ProcessingInstruction: out += "<?" + n.value + "?>"; break;
    }
    return out;
}

}  // namespace platform

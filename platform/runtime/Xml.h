#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Malformed XML text, or an operation on a node of the wrong kind.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handle on one node of an XML tree. Handles are cheap to copy and compare by node
// identity; a node lives as long as any handle on it or on an ancestor holds it, so a
// node removed from its parent, or kept after its document is dropped, stays usable
// (the parent link of a node whose parent is gone reads as empty).
// A default handle is empty (false): kind, name and value throw XmlError on it, other
// reads give empty results.
class XmlNode {
public:
    enum class Kind { Element, PCData, CData, Comment, DocType, ProcessingInstruction, Document };

    XmlNode() = default;

    // Parses a whole document and returns its Document node. Throws XmlError on
    // malformed text. Entities other than the five predefined ones and character
    // references are not expanded; a DTD is kept as a DocType node, never applied.
    static XmlNode parse(std::string_view text);
    static XmlNode createDocument();
    static XmlNode createElement(std::string_view name);
    static XmlNode createPCData(std::string_view text);

    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const XmlNode& o) const { return node_ == o.node_; }

    Kind kind() const;
    bool isElement() const { return node_ && kind() == Kind::Element; }
    bool isDocument() const { return node_ && kind() == Kind::Document; }
    // "Element", "PCData", "CData", "Comment", "DocType", "ProcessingInstruction", "Document".
    static const char* kindName(Kind k);
    std::string kindName() const;

    // Element name. Throws XmlError("Bad node type, expected Element but found <kind>")
    // on other kinds.
    const std::string& name() const;
    void setName(std::string_view name);
    // Text of a non-element, non-document node. Throws XmlError on elements and documents.
    const std::string& value() const;
    void setValue(std::string_view value);

    // The parent element or document; empty for a detached node or a document.
    XmlNode parent() const;

    // Children of an element or document (all kinds, in order); empty for other kinds.
    std::vector<XmlNode> children() const;
    std::vector<XmlNode> elements() const;
    std::vector<XmlNode> elementsNamed(std::string_view name) const;
    XmlNode firstChild() const;
    // The first element child, skipping declaration, comments, text and the like.
    XmlNode firstElement() const;

    // Child changes (element or document only; XmlError otherwise). A child that has
    // a parent is taken from it first. Adding a node to itself or to one of its own
    // descendants throws XmlError.
    void addChild(const XmlNode& child);
    void insertChild(const XmlNode& child, std::size_t pos);
    // False when `child` is not a child of this node.
    bool removeChild(const XmlNode& child);

    // Attributes of an element, case-sensitive names, document order (XmlError on
    // other kinds, except that reads on them give no value).
    std::optional<std::string> get(std::string_view att) const;
    bool exists(std::string_view att) const;
    void set(std::string_view att, std::string_view value);
    bool remove(std::string_view att);
    std::vector<std::string> attributes() const;

    // A detached copy of the node and everything below it.
    XmlNode deepCopy() const;
    // The node printed compactly: no white space added, text escaped.
    std::string toString() const;

private:
    struct Node;
    explicit XmlNode(std::shared_ptr<Node> n) : node_(std::move(n)) {}
    std::shared_ptr<Node> node_;
};

}  // namespace platform

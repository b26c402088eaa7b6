#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/xml/TxmlAttribute.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Kinds of XML nodes.
enum : int32_t {
    XMLNODE_ELEMENT = 0, // an element (comments and processing instructions are elements too)
    XMLNODE_TEXT = 1,    // a piece of text between elements
};

class TxmlNode;
using TxmlNodePtr = std::shared_ptr<TxmlNode>;

// A node of an XML document: an element with its name, its attributes in
// document order and its children (elements and texts, in document order),
// or a piece of text. A comment is an element whose name begins with "!--"
// (the comment text follows in the name), as the parser hands it over.
// Every walk over the tree is iterative, so a deep tree never exhausts the
// stack, not even when it is freed.
class TxmlNode : public TObject {
    ORBIVANE_CLASS(TxmlNode, TObject)
public:
    TxmlNode() = default;
    ~TxmlNode() override;
    TxmlNode(const TxmlNode&) = delete;
    TxmlNode& operator=(const TxmlNode&) = delete;

    // A new element without parent.
    static TxmlNodePtr CreateElement(std::string name);
    // A new text node without parent.
    static TxmlNodePtr CreateText(std::string text);

    bool IsElement() const { return type == XMLNODE_ELEMENT; }
    bool IsText() const { return type == XMLNODE_TEXT; }
    // True for an element that is an XML comment.
    bool IsComment() const;
    // True for comments, processing instructions and declarations: elements
    // whose name begins with "!" or "?", which never carry game data.
    bool IsMarkup() const;

    // The element's name (the empty text for a text node).
    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    // The text of a text node (the empty text for an element).
    const std::string& GetText() const { return text; }

    // The attributes in document order.
    const std::vector<TxmlAttributePtr>& GetAttributes() const { return attributes; }
    // The attribute of exactly this name (letter case counts), or null.
    TxmlAttributePtr GetAttributeNode(std::string_view attributeName) const;
    // The value of the attribute of exactly this name, or the empty text.
    std::string GetAttribute(std::string_view attributeName) const;
    bool HasAttribute(std::string_view attributeName) const {
        return GetAttributeNode(attributeName) != nullptr;
    }
    // Sets the attribute of exactly this name, appending it when it is new.
    TxmlNode& SetAttribute(std::string_view attributeName, std::string value);
    // Removes the attribute of exactly this name; false when there was none.
    bool RemoveAttribute(std::string_view attributeName);

    // Every child (elements and texts) in document order.
    const std::vector<TxmlNodePtr>& GetChildren() const { return children; }
    // The child elements in document order (comments included, texts not).
    std::vector<TxmlNodePtr> GetChildElements() const;
    bool HasChildElements() const;
    bool HasTextChildren() const;
    // Appends a new child element and returns it.
    TxmlNodePtr AddElement(std::string childName);
    // Appends a piece of text and returns its node.
    TxmlNodePtr AddText(std::string childText);
    // Appends a node, taking it away from its former parent. Refused (false)
    // for null, for text nodes receiving children and for the node itself or
    // one of its ancestors, which would make the tree a cycle.
    bool AddChild(const TxmlNodePtr& child);
    // Removes a direct child; false when it is not one.
    bool RemoveChild(const TxmlNodePtr& child);
    // The parent element, or null.
    TxmlNodePtr GetParent() const { return parent.lock(); }

    // All text inside the node, its descendants' text included, in document
    // order (a text node's own text).
    std::string GetContent() const;
    // Replaces every child by one piece of text (none for the empty text).
    void SetContent(std::string content);

private:
    int32_t type = XMLNODE_ELEMENT;
    std::string name;
    std::string text;
    std::vector<TxmlAttributePtr> attributes;
    std::vector<TxmlNodePtr> children;
    std::weak_ptr<TxmlNode> parent;
};

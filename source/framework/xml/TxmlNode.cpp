/*
 * Keeps an XML tree in which each element owns its children through shared pointers and points to
 * its parent weakly, so a subtree stays alive while anything holds it and a child never keeps its
 * parent alive. AddChild moves a node under a new parent and refuses cycles. RemoveChild and
 * SetContent cut the parent link of the children they drop. The destructor and GetContent walk the
 * tree with explicit stacks instead of recursion.
 */
#include "framework/xml/TxmlNode.h"

#include <algorithm>
#include <utility>

ORBIVANE_DEFINE_CLASS(TxmlNode, [](TClassBuilder<TxmlNode>& c) {
    c.Field("type", &TxmlNode::type);
    c.Field("name", &TxmlNode::name);
    c.Field("text", &TxmlNode::text);
    c.Field("attributes", &TxmlNode::attributes, FIELD_NOSAVE);
    // The children are not described: a field naming its own class would
    // need the description while it is being built.
})

TxmlNode::~TxmlNode() {
    // Children that nobody else holds are taken apart here, one level after
    // the other, instead of each destructor freeing its own subtree.
    std::vector<TxmlNodePtr> pending = std::move(children);
    while (!pending.empty()) {
        TxmlNodePtr node = std::move(pending.back());
        pending.pop_back();
        // Example: a chain a, b, c held only by its parents: a is popped with one owner, b is
        // moved into pending and a is freed childless; then b, then c, so each destructor finds no
        // children. A node with other owners is left whole.
        if (node && node.use_count() == 1) {
            for (TxmlNodePtr& child : node->children) {
                pending.push_back(std::move(child));
            }
            node->children.clear();
        }
    }
}

TxmlNodePtr TxmlNode::CreateElement(std::string name) {
    auto node = std::make_shared<TxmlNode>();
    node->name = std::move(name);
    return node;
}

TxmlNodePtr TxmlNode::CreateText(std::string text) {
    auto node = std::make_shared<TxmlNode>();
    node->type = XMLNODE_TEXT;
    node->text = std::move(text);
    return node;
}

bool TxmlNode::IsComment() const {
    // Names shorter than three characters simply compare unequal.
    return IsElement() && name.compare(0, 3, "!--") == 0;
}

bool TxmlNode::IsMarkup() const {
    return IsElement() && !name.empty() && (name[0] == '!' || name[0] == '?');
}

// Linear search in document order; with repeated names the first match wins.
TxmlAttributePtr TxmlNode::GetAttributeNode(std::string_view attributeName) const {
    for (const TxmlAttributePtr& attribute : attributes) {
        if (attribute->name == attributeName) {
            return attribute;
        }
    }
    return nullptr;
}

std::string TxmlNode::GetAttribute(std::string_view attributeName) const {
    const TxmlAttributePtr attribute = GetAttributeNode(attributeName);
    return attribute ? attribute->value : std::string();
}

// An existing attribute is changed in place, so its position and any pointer held to it stay
// valid.
TxmlNode& TxmlNode::SetAttribute(std::string_view attributeName, std::string value) {
    if (const TxmlAttributePtr attribute = GetAttributeNode(attributeName)) {
        attribute->value = std::move(value);
    } else {
        attributes.push_back(std::make_shared<TxmlAttribute>(std::string(attributeName), std::move(value)));
    }
    return *this;
}

bool TxmlNode::RemoveAttribute(std::string_view attributeName) {
    auto it = std::find_if(attributes.begin(), attributes.end(),
                           [&](const TxmlAttributePtr& a) { return a->name == attributeName; });
    if (it == attributes.end()) {
        return false;
    }
    // Only the first attribute of that name is removed.
    attributes.erase(it);
    return true;
}

std::vector<TxmlNodePtr> TxmlNode::GetChildElements() const {
    std::vector<TxmlNodePtr> elements;
    for (const TxmlNodePtr& child : children) {
        if (child->IsElement()) {
            elements.push_back(child);
        }
    }
    return elements;
}

bool TxmlNode::HasChildElements() const {
    return std::any_of(children.begin(), children.end(), [](const TxmlNodePtr& c) { return c->IsElement(); });
}

bool TxmlNode::HasTextChildren() const {
    return std::any_of(children.begin(), children.end(), [](const TxmlNodePtr& c) { return c->IsText(); });
}

TxmlNodePtr TxmlNode::AddElement(std::string childName) {
    // When this node is a text node AddChild refuses, and the new element is returned without a
    // parent.
    TxmlNodePtr child = CreateElement(std::move(childName));
    AddChild(child);
    return child;
}

TxmlNodePtr TxmlNode::AddText(std::string childText) {
    // When this node is a text node, the returned text node is not attached.
    TxmlNodePtr child = CreateText(std::move(childText));
    AddChild(child);
    return child;
}

bool TxmlNode::AddChild(const TxmlNodePtr& child) {
    if (!child || !IsElement()) {
        return false;
    }
    if (child.get() == this) {
        return false;
    }
    // Only a node with children can be an ancestor of this one.
    for (const TxmlNode* ancestor = child->children.empty() ? nullptr : this; ancestor;) {
        // Walks up the parent links from this node; finding child among them means child is an
        // ancestor, and adding it would make a cycle.
        if (ancestor == child.get()) {
            return false;
        }
        const TxmlNodePtr up = ancestor->parent.lock();
        ancestor = up.get();
    }
    // The former parent drops it first, so a node is never in two children lists; when the former
    // parent is this node, the child moves to the end.
    if (const TxmlNodePtr former = child->parent.lock()) {
        former->RemoveChild(child);
    }
    child->parent = std::static_pointer_cast<TxmlNode>(weak_from_this().lock());
    children.push_back(child);
    return true;
}

bool TxmlNode::RemoveChild(const TxmlNodePtr& child) {
    // Matches by pointer identity, not by content.
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) {
        return false;
    }
    (*it)->parent.reset();
    children.erase(it);
    return true;
}

std::string TxmlNode::GetContent() const {
    if (IsText()) {
        return text;
    }
    std::string content;
    // Depth-first in document order with an explicit stack of positions.
    std::vector<std::pair<const TxmlNode*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, index] = stack.back();
        if (index >= node->children.size()) {
            stack.pop_back();
            continue;
        }
        // The index is advanced before emplace_back, which may reallocate the stack and invalidate
        // the node and index references.
        const TxmlNode* child = node->children[index++].get();
        if (child->IsText()) {
            content += child->text;
        } else if (!child->children.empty()) {
            stack.emplace_back(child, 0);
        }
    }
    return content;
}

void TxmlNode::SetContent(std::string content) {
    // Parent links are cut first; old keeps the former children alive until the function returns.
    for (const TxmlNodePtr& child : children) {
        child->parent.reset();
    }
    std::vector<TxmlNodePtr> old = std::move(children);
    children.clear();
    if (!content.empty()) {
        AddText(std::move(content));
    }
}

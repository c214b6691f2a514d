// camsim's own reader of the small SOAP documents that ONVIF peers send: a
// namespace-aware XML parser into a tree, bounded in depth and element count.
// It refuses a document type declaration outright, so no entity (internal or
// external) is ever defined or expanded; only the five predefined entities and
// character references are read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace onvifxml
{

inline constexpr std::size_t kMaxDepth = 32;
inline constexpr std::size_t kMaxElements = 4096;

struct Attribute {
    std::string ns;
    std::string local;
    std::string value;
};

struct Element {
    std::string ns;
    std::string local;
    std::vector<Attribute> attributes;
    // The element's own character data, concatenated, without that of its children.
    std::string text;
    std::vector<std::size_t> children;
    std::size_t parent = 0;
    // The prefixes this element declares; "" is the default namespace.
    std::vector<std::pair<std::string, std::string>> declarations;
};

class Document
{
public:
    // nullopt with the reason in `why` for anything that is not one
    // well-formed, namespace-valid element tree within the bounds.
    static std::optional<Document> Parse(std::string_view xml, std::string *why);

    const Element &root() const { return elements.front(); }
    // The first child of `parent` with that namespace and local name.
    const Element *Child(const Element &parent, std::string_view ns, std::string_view local) const;
    // The first child with that local name, whatever its namespace.
    const Element *ChildNamed(const Element &parent, std::string_view local) const;
    std::vector<const Element *> Children(const Element &parent) const;
    // The namespace that `prefix` stands for where `element` stands.
    std::optional<std::string> Resolve(const Element &element, std::string_view prefix) const;
    // A QName written in text ("p:local" or "local") as namespace and local name.
    std::optional<std::pair<std::string, std::string>> ResolveQName(const Element &element,
                                                                    std::string_view qname) const;

private:
    friend class Parser;
    std::vector<Element> elements;
};

// The text with &, <, >, " and ' written as entities, for text and attributes.
std::string Escape(std::string_view text);

} // namespace onvifxml

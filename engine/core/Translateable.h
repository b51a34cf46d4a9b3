#pragma once
// Translatable texts of reflected fields. A field registered with a TranslateableAttribute
// holds texts that a language file replaces: a string, a list of strings, a record that
// translates itself (ITranslateable), a list of such records, or a registered record whose
// own flagged fields hold the texts. A walk over a field's texts (VisitTexts, Reflection.h)
// names each text by a key:
//   the field itself        key
//   list element i          key + ".[" + i + "]"
//   field f of a record     key + "." + f

#include <pugixml.hpp>

#include <string>

namespace bm {

// Marks a reflected field as translatable: t.Field("title", &News::title, TranslateableAttribute{}).
struct TranslateableAttribute {
    std::string Description;
};

// A record that sets its own texts from the loaded language, each under key + "." + the
// text's field name, and writes them as language-file entries ("field" elements) under `parent`.
template <typename T>
concept ITranslateable = requires(T& t, const T& c, const std::string& key, pugi::xml_node parent) {
    t.Translate(key);
    c.Write(key, parent);
};

// A self-translating record of any type.
class TranslateableRef {
public:
    template <ITranslateable T>
    explicit TranslateableRef(T& record)
        : record_(&record),
          translate_([](void* r, const std::string& key) { static_cast<T*>(r)->Translate(key); }),
          write_([](const void* r, const std::string& key, pugi::xml_node parent) {
              static_cast<const T*>(r)->Write(key, parent);
          }) {}

    void Translate(const std::string& key) const { translate_(record_, key); }
    void Write(const std::string& key, pugi::xml_node parent) const { write_(record_, key, parent); }

private:
    void* record_;
    void (*translate_)(void*, const std::string&);
    void (*write_)(const void*, const std::string&, pugi::xml_node);
};

// What a walk over translatable texts does with each of them.
class TextVisitor {
public:
    virtual ~TextVisitor() = default;
    virtual void Text(const std::string& key, std::string& text) = 0;
    virtual void Record(const std::string& key, const TranslateableRef& record) = 0;
    // The list under `key` has elements that are neither text nor ITranslateable; they are
    // left as they are.
    virtual void UntranslatableElements(const std::string& key) = 0;
};

} // namespace bm

#pragma once
// One value that a repository class holds, as the macro that declares it states it
// (Property.h): its name (the getter's), its kind, and access through the object's base,
// so that whoever walks the classes (the script's element tables, the tests) meets a new
// value without a line of its own. Each class's meta class holds its own (AMetaClass).
#include <typeinfo>
#include <vector>

class AMetaClass;
class ARpObject;
class WordList;
struct RelationDef;

class AMetaValue {
public:
    enum class Kind {
        kData,      // held by copy: texts, numbers, flags, dates, bytes, tables
        kWord,      // a number of a closed list that scripts carry as words
        kLink,      // one other object, or none (read and set as a VoidRef)
        kRelation,  // the objects a relation of the object holds (read as their identifiers)
        kExpr,      // an expression
    };

    // How the value is reached; filled in by the macros (qx_detail::Describe).
    struct Access {
        const std::type_info* type;                        // what Get gives and Set takes
        void (*get)(const ARpObject&, void*);              // fills a value of that type
        void (*set)(ARpObject&, const void*);              // null when the value has no setter
        bool (*same)(const ARpObject&, const ARpObject&);  // also across two repositories
        const std::type_info* getterType;                  // the getter, to know it by
        const void* getter;
        const AMetaClass& (*target)();  // links and relations: the class of their objects
        const RelationDef* relation;    // relations
        const WordList* words;          // words
    };

    AMetaValue(const char* name, Kind kind, const Access& access) : m_name(name), m_kind(kind), m_access(access) {}

    const char* GetName() const { return m_name; }
    Kind GetKind() const { return m_kind; }

    // Whether Get gives (and Set takes) a V.
    template <class V>
    bool Holds() const {
        return *m_access.type == typeid(V);
    }
    // V must be what Holds names; the object must be of the class (or a subclass).
    template <class V>
    V Get(const ARpObject& object) const {
        V value{};
        m_access.get(object, &value);
        return value;
    }
    bool HasSetter() const { return m_access.set != nullptr; }
    // Through the class's setter, which may refuse the value (ErrorMessage).
    template <class V>
    void Set(ARpObject& object, const V& value) const {
        m_access.set(object, &value);
    }

    // Whether the two objects hold the same value: objects are compared by identifier, so
    // that an object and its copy in another repository compare equal; doubles by their bits.
    bool Same(const ARpObject& a, const ARpObject& b) const { return m_access.same(a, b); }

    // Whether getter (a member pointer) is the value's getter.
    template <class G>
    bool IsGetter(G getter) const {
        return *m_access.getterType == typeid(G) && *static_cast<const G*>(m_access.getter) == getter;
    }

    // Links and relations: the class of the objects they hold (null for a relation of
    // three, whose objects are of two classes).
    const AMetaClass* GetTarget() const { return m_access.target ? &m_access.target() : nullptr; }
    const RelationDef* GetRelation() const { return m_access.relation; }
    const WordList* GetWords() const { return m_access.words; }

private:
    const char* m_name;
    Kind m_kind;
    Access m_access;
};

using AMetaValues = std::vector<AMetaValue>;

#pragma once
// Meta classes of the repository's object classes: type identifier, name and base, so
// that a class check accepts subclasses, and the factory that the gateway creates with.
#include <vector>

#include "platform/model/MetaValue.h"

class ARpObject;

class AMetaClass {
public:
    using Factory = ARpObject* (*)();

    // How scripts carry the class's objects.
    enum class ScriptForm {
        // Each object has an element of its own, which names it by its name.
        kOwnElement,
        // Objects are written inside other objects' elements, or only in fragments; the
        // class still has an element name (a type privilege can list it).
        kNested,
        // No script carries the objects.
        kNone,
    };

    // parentNameParts: how many name parts the qualified name of a parent contributes,
    // padded with empty parts (a table lying directly in a database still has its
    // catalog and schema parts); 0 takes the parent's parts as they are.
    // ownValues: the values the class adds to its base's, as its declaration states them.
    AMetaClass(long typeID, const char* name, const AMetaClass* base, Factory factory, int parentNameParts = 0,
               ScriptForm form = ScriptForm::kOwnElement, AMetaValues (*ownValues)() = nullptr)
        : m_typeID(typeID),
          m_name(name),
          m_base(base),
          m_factory(factory),
          m_parentNameParts(parentNameParts),
          m_form(form),
          m_ownValues(ownValues ? ownValues() : AMetaValues()) {}
    AMetaClass(const AMetaClass&) = delete;
    AMetaClass& operator=(const AMetaClass&) = delete;

    // 0 for an abstract class, which has no objects of its own.
    long GetTypeID() const { return m_typeID; }
    const char* GetName() const { return m_name; }
    const AMetaClass* GetBase() const { return m_base; }
    int GetParentNameParts() const { return m_parentNameParts; }
    ScriptForm GetScriptForm() const { return m_form; }
    bool IsAbstract() const { return m_factory == nullptr; }

    // True when this class is the other one or derives from it.
    bool IsA(const AMetaClass& other) const {
        for (const AMetaClass* c = this; c; c = c->m_base)
            if (c == &other) return true;
        return false;
    }

    // The values the class declares itself, in their order.
    const AMetaValues& GetOwnValues() const { return m_ownValues; }
    // Every value an object of the class holds: its bases' first.
    std::vector<const AMetaValue*> GetValues() const {
        std::vector<const AMetaValue*> values = m_base ? m_base->GetValues() : std::vector<const AMetaValue*>();
        for (const AMetaValue& value : m_ownValues) values.push_back(&value);
        return values;
    }

    ARpObject* Create() const { return m_factory ? m_factory() : nullptr; }

    // The concrete class of a type identifier; null when no class has it.
    static const AMetaClass* FromTypeID(long typeID);
    // Every class that has objects of its own.
    static const std::vector<const AMetaClass*>& ConcreteClasses();

private:
    long m_typeID;
    const char* m_name;
    const AMetaClass* m_base;
    Factory m_factory;
    int m_parentNameParts;
    ScriptForm m_form;
    AMetaValues m_ownValues;
};

#pragma once
// Selection conditions of ARpGateway::FindObjects.
#include <vector>

#include "platform/core/VxString.h"

class ACondition {
public:
    enum Kind { kAll, kType, kNamedType };
    virtual ~ACondition() = default;
    Kind GetKind() const { return m_kind; }

protected:
    explicit ACondition(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
};

// Every object of the repository, in creation order.
class LookupAllCondition : public ACondition {
public:
    LookupAllCondition() : ACondition(kAll) {}
};

// Every object whose class has the type identifier, in creation order; 0 means any class.
class InterfaceTypeCondition : public ACondition {
public:
    explicit InterfaceTypeCondition(long typeID) : ACondition(kType), m_typeID(typeID) {}
    long GetTypeID() const { return m_typeID; }

private:
    long m_typeID;
};

// Every object whose class has the type identifier (0: any class) and whose qualified
// name has exactly these parts. The flag is taken for callers that pass it and changes
// nothing: names match exactly either way.
class NamedInterfaceTypeCondition : public ACondition {
public:
    NamedInterfaceTypeCondition(long typeID, std::vector<VxString> name, bool /*flag*/)
        : ACondition(kNamedType), m_typeID(typeID), m_name(std::move(name)) {}
    long GetTypeID() const { return m_typeID; }
    const std::vector<VxString>& GetName() const { return m_name; }

private:
    long m_typeID;
    std::vector<VxString> m_name;
};

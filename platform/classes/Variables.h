#pragma once
// Variables and their initialisation blocks. Their properties come with the variables layer.
#include "platform/model/Property.h"

class ARpVariable : public ARpObject {
    QX_CLASS(ARpVariable)
};
class ASessionVariableBlock : public ARpObject {
    QX_CLASS(ASessionVariableBlock)
};

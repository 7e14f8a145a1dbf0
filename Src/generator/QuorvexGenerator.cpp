#include "Src/generator/QuorvexGenerator.h"

#pragma once
// The security part of examples/sample.xml: a group of sales staff whose package lets it
// read the sales tables, only the German-speaking customers and with query limits, and an
// analyst in that group who signs on to the sales database.
#include "SecurityFixture.h"

namespace qxtest {

VoidRef SampleObject(ARpGateway& gw, long type, std::vector<VxString> parts);

void AddSecuritySample(ARpGateway& gw);

}  // namespace qxtest

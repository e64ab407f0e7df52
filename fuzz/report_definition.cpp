// A report's definition (the local backend's report documents, their columns and seed values).
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Report/ReportDefinition.h"

#include <string>

PLX_FUZZ_TARGET(report_definition) { (void)RIRavaRodidirov::Reports::ReportDefinition::decode(std::string(input)); }

#pragma once
#include "cli/CliSupport.h"
#include "export/ExportDeclarationXml.h"

#include <iostream>

namespace velmar::cli {

// Messages of the export on stderr as one line: the message, then its cause.
class StderrReporter : public ExportReporter {
public:
    void message(const std::string& text) override {
        std::cerr << oneLine(cause_.empty() ? text : text + ": " + cause_) << "\n";
    }
    void cause(const std::string& detail) override { cause_ = detail; }

private:
    std::string cause_;
};

} // namespace velmar::cli

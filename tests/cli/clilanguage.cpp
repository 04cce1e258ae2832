// The command line words its texts in the language of its environment (RunCli installs the
// lookup); the tests that call its parts directly, before or without a run, see the same
// words. The tests run under LC_ALL=C.UTF-8: English.

#include <gtest/gtest.h>

#include "cli/catalogue/catalogue.h"

namespace {

class CliLanguage : public testing::Environment {
public:
    void SetUp() override { catalogue::Use(texts::LanguageOfEnvironment()); }
};

[[maybe_unused]] testing::Environment *const g_pLanguage =
    testing::AddGlobalTestEnvironment(new CliLanguage);

} // namespace

#pragma once

#include <string>
#include <vector>

namespace od::test {

// Every stored-settings write of this test program, in order, as "KEY=VALUE". The program's
// own definitions of the stored-settings functions record each write before passing it on to
// the current store, so the order of a run's result keys can be seen.
std::vector<std::string>& StoreWrites();

}  // namespace od::test

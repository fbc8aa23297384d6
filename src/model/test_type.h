#pragma once
// The kinds of aquifer test a data set holds; the data set's test type decides which
// wells, values and units it has (a slug test has no pumping rate).

namespace veld {

enum TestType : int { kTestNone = 0, kTestPumping = 1, kTestSlug = 2, kTestConstantHead = 3 };

}  // namespace veld

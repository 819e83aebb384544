/*
 * Checks how window classes are registered, found, read, changed and unregistered, both directly
 * on Halvorn::CWindowClass and through the calls that reach a class by way of one of its windows.
 * Registrations and atom numbers are shared by the whole process, so atoms are compared with each
 * other and not with fixed numbers. Tests that pick their own class names unregister them at the
 * end, while the others take a name from the fixture's Register. The same bad index has two
 * outcomes: it stops the process on the class itself, but gives 0 and an error when asked for
 * through a window.
 */
#include "Support/FakeHostFixture.h"
#include "System/LastError.h"

namespace {

// Its address serves as a marker: the tests compare it to see which procedure a class or a window
// holds.
LRESULT NullProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// ClassValuesAndExtraBytes reads the style 0x23 and the 12 window bytes back, so they must be
// changed together with that test. inName is stored as a pointer, so it has to stay valid while
// the record is used.
WNDCLASSA ClassNamed(const char* inName, int inClassExtra = 0) {
  WNDCLASSA windowClass{};
  windowClass.style = 0x23;
  windowClass.lpfnWndProc = NullProc;
  windowClass.cbClsExtra = inClassExtra;
  windowClass.cbWndExtra = 12;
  windowClass.lpszClassName = inName;
  return windowClass;
}

}  // namespace

using WindowClassTest = FakeHostTest;

TEST_F(WindowClassTest, AtomsAscendAndADuplicateNameKeepsTheFirstClass) {
  WNDCLASSA first = ClassNamed("AtomMain");
  WNDCLASSA lower = ClassNamed("atommain");
  const ATOM a = RegisterClassA(&first);
  const ATOM b = RegisterClassA(&lower);  // names compare with case
  // Holds only because nothing else is registered between the two calls.
  EXPECT_EQ(b, a + 1);

  Halvorn::CWindowClass* found = nullptr;
  ASSERT_TRUE(Halvorn::CWindowClass::FindClass("AtomMain", found));
  WNDCLASSA again = ClassNamed("AtomMain");
  // The second record differs in its procedure, so a registration that overwrote the first class
  // would show up in the GCL_WNDPROC check below. Failure is reported as 0xFFFF here, not as 0.
  again.lpfnWndProc = nullptr;
  EXPECT_EQ(RegisterClassA(&again), 0xFFFF);
  Halvorn::CWindowClass* still = nullptr;
  ASSERT_TRUE(Halvorn::CWindowClass::FindClass("AtomMain", still));
  EXPECT_EQ(still, found);
  EXPECT_EQ(still->GetValue(GCL_WNDPROC), reinterpret_cast<LONG_PTR>(&NullProc));

  // Atoms are never reused: a class registered again after unregistering gets a new one.
  EXPECT_EQ(UnregisterClassA("AtomMain", nullptr), 1);
  EXPECT_EQ(UnregisterClassA("AtomMain", nullptr), 0);
  // The refused duplicate used up no atom: with a = n and b = n + 1, this registration gets n + 2.
  EXPECT_EQ(RegisterClassA(&first), b + 1);
  EXPECT_EQ(UnregisterClassA("AtomMain", nullptr), 1);
  EXPECT_EQ(UnregisterClassA("atommain", nullptr), 1);
}

TEST_F(WindowClassTest, ClassValuesAndExtraBytes) {
  WNDCLASSA record = ClassNamed("ValueClass", 8);
  const ATOM atom = RegisterClassA(&record);
  Halvorn::CWindowClass* windowClass = nullptr;
  ASSERT_TRUE(Halvorn::CWindowClass::FindClass("ValueClass", windowClass));

  EXPECT_EQ(windowClass->GetValue(GCW_ATOM), atom);
  EXPECT_EQ(windowClass->GetValue(GCL_STYLE), 0x23);
  EXPECT_EQ(windowClass->GetValue(GCL_CBCLSEXTRA), 8);
  EXPECT_EQ(windowClass->GetValue(GCL_CBWNDEXTRA), 12);
  EXPECT_EQ(windowClass->GetValue(-2), 0);

  // The atom cannot be written; other unknown negative indices are ignored.
  EXPECT_EQ(windowClass->SetValue(GCW_ATOM, 999), 0);
  EXPECT_EQ(windowClass->GetValue(GCW_ATOM), atom);

  // Extra bytes start zeroed; cells at byte offsets 0 and size - 4 are usable.
  EXPECT_EQ(windowClass->GetValue(0), 0);
  // SetValue answers the value the cell held before, hence 0 on the first write to each cell.
  EXPECT_EQ(windowClass->SetValue(0, 0x11223344), 0);
  EXPECT_EQ(windowClass->SetValue(4, -7), 0);
  // Cells are four bytes wide, so the write at offset 4 has left the one at offset 0 alone.
  EXPECT_EQ(windowClass->GetValue(0), 0x11223344);
  EXPECT_EQ(windowClass->GetValue(4), -7);
  EXPECT_EQ(UnregisterClassA("ValueClass", nullptr), 1);
}

TEST_F(WindowClassTest, ExtraIndicesPastTheBlockStopTheProcess) {
  WNDCLASSA none = ClassNamed("NoExtra", 0);
  WNDCLASSA eight = ClassNamed("EightExtra", 8);
  RegisterClassA(&none);
  RegisterClassA(&eight);
  Halvorn::CWindowClass* noExtra = nullptr;
  Halvorn::CWindowClass* eightExtra = nullptr;
  ASSERT_TRUE(Halvorn::CWindowClass::FindClass("NoExtra", noExtra));
  ASSERT_TRUE(Halvorn::CWindowClass::FindClass("EightExtra", eightExtra));
  // EXPECT_DEATH runs its statement in a child process, so this process goes on and both classes
  // are still there to unregister. The pattern matches the text of the asserted condition:
  // rewording that condition breaks the test.
  EXPECT_DEATH(noExtra->GetValue(0), "inIndex < mExtraSize");
  // A cell that starts inside the block but runs past its end.
  EXPECT_DEATH(eightExtra->GetValue(7), "Assertion failed");
  // Offset 5 plus four bytes ends at 9, past the block of 8.
  EXPECT_DEATH(eightExtra->SetValue(5, 1), "Assertion failed");
  UnregisterClassA("NoExtra", nullptr);
  UnregisterClassA("EightExtra", nullptr);
}

TEST_F(WindowClassTest, AClassInUseCannotBeUnregistered) {
  const std::string name = Register(NullProc);
  HWND window = Create(name, 0, 0, 0, 10, 10);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(UnregisterClassA(name.c_str(), nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  EXPECT_EQ(GetClassLongA(window, GCL_WNDPROC), reinterpret_cast<LONG_PTR>(&NullProc));
  // The class is released only once its window is gone, so this must come before the second
  // attempt.
  DestroyWindow(window);
  EXPECT_EQ(UnregisterClassA(name.c_str(), nullptr), 1);
}

TEST_F(WindowClassTest, ClassLongsOfAWindowReadAndWriteItsClass) {
  // The second argument is the window's extra bytes, the third the class's.
  const std::string name = Register(NullProc, 0, 8);
  HWND window = Create(name, 0, 0, 0, 10, 10);
  Halvorn::CWindowClass* windowClass = nullptr;
  ASSERT_TRUE(Halvorn::CWindowClass::FindClass(name.c_str(), windowClass));
  EXPECT_EQ(GetClassLongA(window, GCW_ATOM), windowClass->GetAtom());
  EXPECT_EQ(GetClassLongA(window, GCL_CBCLSEXTRA), 8);
  EXPECT_EQ(SetClassLongA(window, 4, 0x55), 0);
  EXPECT_EQ(GetClassLongA(window, 4), 0x55);
  EXPECT_EQ(windowClass->GetValue(4), 0x55);

  // Cells that are not wholly inside the block are refused, not read past it.
  for (int index : {5, 8, 100}) {
    // Cleared on each pass, so that the error seen below comes from this index and not from the
    // one before. In a block of 8, index 5 would end at 9, and 8 and 100 start outside it.
    SetLastError(0);
    EXPECT_EQ(GetClassLongA(window, index), 0) << index;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX) << index;
    EXPECT_EQ(SetClassLongA(window, index, 1), 0) << index;
  }
  EXPECT_EQ(GetClassLongA(nullptr, GCW_ATOM), 0);
  // A window of an unknown class has no class to read from, so the answer is 0.
  HWND orphan = Create("NoSuchClassHere", 0, 0, 0, 10, 10);
  EXPECT_EQ(GetClassLongA(orphan, GCL_WNDPROC), 0);

  // The class holds the values: a new procedure reaches windows made afterwards.
  SetClassLongA(window, GCL_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
  HWND later = Create(name, 0, 0, 0, 10, 10);
  // A window takes its procedure from the class when it is made, so the older window keeps
  // NullProc.
  EXPECT_EQ(GetWindowLongA(later, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcA));
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&NullProc));
}

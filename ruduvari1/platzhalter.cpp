// Placeholder so that the library has a translation unit before its code lands.
namespace { [[maybe_unused]] int ruduvari1_platzhalter; }

# cmake/embed_text.cmake: writes the English catalogue (IN) into a C++ file
# (OUT) as one string, so the game carries its fallback language inside it.
file(READ "${IN}" content)
file(WRITE "${OUT}" "// Made by cmake/embed_text.cmake from assets/text/en.json: edit that file.
namespace engine {
extern const char* const kEnglishTexts;
const char* const kEnglishTexts = R\"obverse_text(${content})obverse_text\";
} // namespace engine
")

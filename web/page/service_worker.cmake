# web/page/service_worker.cmake: writes the bundle's service worker, sw.js,
# from web/page/sw.js with this build's files and their SHA-256 digests; the
# version is the digest of that list, so any changed file makes a new build.
# The copy leaves out the template's comments.
#   cmake -DTEMPLATE=web/page/sw.js -DBUNDLE=build-web -DFILES=index.html,index.js,... -P service_worker.cmake
file(READ "${TEMPLATE}" text)
# Shipped without its comments, but for the markers of the build's block.
string(REPLACE "\n// BUNDLE-" "\n@BUNDLE-" text "${text}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
string(REGEX REPLACE "^//[^\n]*" "" text "${text}")
string(REPLACE "\n@BUNDLE-" "\n// BUNDLE-" text "${text}")
string(REPLACE "," ";" FILES "${FILES}")
set(entries "")
set(listing "")
foreach(name IN LISTS FILES)
  file(SHA256 "${BUNDLE}/${name}" digest)
  string(APPEND entries "  '${name}': '${digest}',\n")
  string(APPEND listing "${name} ${digest}\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)
set(block "// BUNDLE-BEGIN\nconst VERSION = '${version}';\nconst FILES = {\n${entries}};\n// BUNDLE-END")
string(REGEX REPLACE "// BUNDLE-BEGIN.*// BUNDLE-END" "${block}" text "${text}")
file(WRITE "${BUNDLE}/sw.js" "${text}")

# Writes the SHA-256 of INPUT, in lower-case hex, into OUTPUT; run at build time, so the
# digest always describes the bytes the program carries beside it.
#   cmake -DINPUT=file -DOUTPUT=file.sha256 -P WriteDigest.cmake
file(SHA256 "${INPUT}" digest)
file(WRITE "${OUTPUT}" "${digest}")

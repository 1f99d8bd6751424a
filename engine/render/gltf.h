#pragma once
// The glTF library as the engine builds it: no image decoding or encoding (textures are
// painted patterns named by the image's file stem, see model.h), no file system access (a
// model is read from memory, and a file naming an outside buffer fails to load).

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <fstream>  // the library writes files even without file system callbacks
#include <tiny_gltf.h>

// CreateStreamOnHGlobal: reading a global block through the stream, and who frees the block.
#include <gtest/gtest.h>

#include <cstring>

#include "host/win32.h"

namespace {

// Allocates a movable block of exactly strlen(text) bytes, with no terminator, copies the text in
// and unlocks the block so its lock count is back to zero.
HGLOBAL block_holding(const char* text) {
    const size_t size = std::strlen(text);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    return block;
}

// GlobalSize gives 0 both for a freed handle and for an empty block; clearing the last error first
// lets ERROR_INVALID_HANDLE alone mark a freed one.
bool block_alive(HGLOBAL block) {
    SetLastError(0);
    return GlobalSize(block) != 0 || GetLastError() != ERROR_INVALID_HANDLE;
}

TEST(HGlobalStream, ReadsTheBlockInPiecesAndReportsAShortReadAtTheEnd) {
    HGLOBAL block = block_holding("0123456789");
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    char buffer[16] = {};
    // Preset to 99 so each Read must overwrite it.
    ULONG read = 99;
    EXPECT_EQ(stream->Read(buffer, 4, &read), S_OK);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Only 6 of the 10 bytes remain, so asking for 16 gives those 6 and S_FALSE.
    EXPECT_EQ(stream->Read(buffer, 16, &read), S_FALSE);
    EXPECT_EQ(read, 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // At the end, a read gives 0 bytes and still S_FALSE.
    EXPECT_EQ(stream->Read(buffer, 16, &read), S_FALSE);
    EXPECT_EQ(read, 0u);
    stream->Release();
}

TEST(HGlobalStream, AnOwningStreamFreesItsBlockWhenTheLastReferenceGoes) {
    HGLOBAL block = block_holding("abc");
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    // The stream starts with one reference, so AddRef reports 2.
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_TRUE(block_alive(block));
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_FALSE(block_alive(block));
    // Freed once already: the handle is stale now and a second free is refused.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(HGlobalStream, AStreamThatDoesNotOwnItsBlockLeavesItToTheCaller) {
    HGLOBAL block = block_holding("abc");
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_TRUE(block_alive(block));
    // GlobalFree returns NULL on success, which shows the block was still the caller's to free.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(HGlobalStream, RefusesMissingAndStaleBlocks) {
    // Preset to a non-null value so the test sees each failure clear it.
    IStream* stream = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
    HGLOBAL stale = block_holding("x");
    GlobalFree(stale);
    EXPECT_EQ(CreateStreamOnHGlobal(stale, TRUE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
    HGLOBAL block = block_holding("x");
    // The block was not taken over, so the test frees it itself.
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, nullptr), E_POINTER);
    GlobalFree(block);
}

TEST(HGlobalStream, AnswersForItsOwnInterfacesOnly) {
    IStream* stream = nullptr;
    // The stream owns this block, so the final Release frees it.
    ASSERT_EQ(CreateStreamOnHGlobal(block_holding("x"), TRUE, &stream), S_OK);
    void* other = nullptr;
    EXPECT_EQ(stream->QueryInterface(IID_IStream, &other), S_OK);
    EXPECT_EQ(other, stream);
    static_cast<IStream*>(other)->Release();
    EXPECT_EQ(stream->QueryInterface(IID_IUnknown, &other), S_OK);
    static_cast<IUnknown*>(other)->Release();
    // Another interface is refused, and the out pointer is set to null.
    EXPECT_EQ(stream->QueryInterface(IID_IPicture, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(stream->Release(), 0u);
}

}  // namespace

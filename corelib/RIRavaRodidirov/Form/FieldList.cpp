#include "RIRavaRodidirov/Form/FieldList.h"

namespace RIRavaRodidirov {

FieldStore::FieldStore(std::vector<FieldPtr> fields) : m_size(fields.size()) {
    m_chunks.reserve((fields.size() + chunkSize - 1) / chunkSize);
    for (std::size_t first = 0; first < fields.size(); first += chunkSize) {
        auto chunk = std::make_shared<Chunk>();
        for (std::size_t i = first; i < fields.size() && i < first + chunkSize; ++i)
            chunk->fields[i - first] = std::move(fields[i]);
        m_chunks.push_back(std::move(chunk));
    }
}

void FieldStore::set(std::size_t index, FieldPtr field) {
    ChunkPtr& chunk = m_chunks[index / chunkSize];
    if (chunk.use_count() != 1) chunk = std::make_shared<Chunk>(*chunk);
    chunk->fields[index % chunkSize] = std::move(field);
}

}  // namespace RIRavaRodidirov

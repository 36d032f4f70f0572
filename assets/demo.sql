-- The demo data set (demo.db3) that the demo process queries.
CREATE TABLE customers (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    city TEXT NOT NULL,
    since TEXT NOT NULL,
    balance REAL NOT NULL DEFAULT 0
);
INSERT INTO customers (name, city, since, balance) VALUES
    ('Ada Lovelace', 'London', '2019-03-14', 1250.00),
    ('Grace Hopper', 'New York', '2020-07-01', 980.50),
    ('Alan Turing', 'Manchester', '2018-11-23', 430.00),
    ('Katherine Johnson', 'Hampton', '2021-02-08', 2210.75),
    ('Edsger Dijkstra', 'Austin', '2017-05-30', 75.20),
    ('Margaret Hamilton', 'Boston', '2022-09-12', 3100.00),
    ('Dennis Ritchie', 'New York', '2016-01-19', 640.00),
    ('Barbara Liskov', 'Boston', '2023-04-02', 1875.40),
    ('Donald Knuth', 'Stanford', '2015-10-10', 512.00),
    ('Frances Allen', 'New York', '2024-06-21', 995.95),
    ('Ken Thompson', 'Berkeley', '2019-12-01', 300.00),
    ('Radia Perlman', 'Boston', '2020-03-03', 1460.00);

CREATE TABLE orders (
    id INTEGER PRIMARY KEY,
    customer INTEGER NOT NULL REFERENCES customers(id),
    item TEXT NOT NULL,
    amount REAL NOT NULL
);
INSERT INTO orders (customer, item, amount) VALUES
    (1, 'Analytical engine manual', 120.00),
    (2, 'Compiler handbook', 89.90),
    (2, 'Bug jar', 12.50),
    (4, 'Orbit tables', 310.00),
    (6, 'Flight software binder', 455.00),
    (6, 'Core rope memory kit', 999.00),
    (8, 'Abstraction poster', 24.00),
    (9, 'Art of Programming, vol. 1', 79.00),
    (10, 'Optimising compilers', 64.00),
    (12, 'Spanning tree songbook', 18.00);
